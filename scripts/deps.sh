#!/usr/bin/env bash
# Makes sure the Debian packages the suite needs are installed. As root it installs what is
# missing; otherwise it prints the exact command to run and fails.
set -euo pipefail

need_packages=()
have_header() { [ -e "/usr/include/$1" ]; }

command -v g++ >/dev/null 2>&1 || need_packages+=(g++)
command -v make >/dev/null 2>&1 || need_packages+=(make)
command -v cmake >/dev/null 2>&1 || need_packages+=(cmake)
have_header ncursesw/ncurses.h || have_header ncursesw/curses.h || need_packages+=(libncurses-dev)
have_header nlohmann/json.hpp || need_packages+=(nlohmann-json3-dev)
# Printing to PDF: cairo draws the pages, pango finds the printer's monospaced font.
command -v pkg-config >/dev/null 2>&1 || need_packages+=(pkg-config)
have_header cairo/cairo-pdf.h || need_packages+=(libcairo2-dev)
have_header pango-1.0/pango/pangocairo.h || need_packages+=(libpango1.0-dev)
[ -e /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || need_packages+=(fonts-dejavu-core)
if [ "${1:-}" = "--tests" ]; then
  have_header gtest/gtest.h || need_packages+=(libgtest-dev)
  command -v tmux >/dev/null 2>&1 || need_packages+=(tmux)
  command -v pdftotext >/dev/null 2>&1 || need_packages+=(poppler-utils)
  # The manual pages are checked by both formatters' warnings.
  command -v mandoc >/dev/null 2>&1 || need_packages+=(mandoc)
  command -v groff >/dev/null 2>&1 || need_packages+=(groff-base)
  # The Debian package's test: dpkg-shlibdeps finds the libraries' packages.
  command -v dpkg-shlibdeps >/dev/null 2>&1 || need_packages+=(dpkg-dev)
  infocmp tmux-256color >/dev/null 2>&1 || need_packages+=(ncurses-base ncurses-term)
fi

if [ ${#need_packages[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${need_packages[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need_packages[@]}" >/dev/null
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y ${need_packages[*]}"
  exit 1
fi
