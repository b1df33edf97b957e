#!/usr/bin/env bash
# Runs the PDF printer benchmark: a 1,000-page report rendered to PDF (target: under 2 s).
# Usage: bench/printer/pdf_bench.sh [build folder] [pdf_bench options...]
# The build folder (default: build beside the sources) must have been built with this folder
# added to it (TOLVANE_BENCH on). Without --out the document is dropped; with it, check the
# pages with poppler-utils, e.g. pdfinfo FILE.pdf.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
[ $# -gt 0 ] && shift
program="$build/bin/pdf_bench"
[ -x "$program" ] || program="$build/bench/printer/pdf_bench"
if [ ! -x "$program" ]; then
  echo "pdf_bench is not built in $build" >&2
  exit 2
fi
exec "$program" --pages 1000 "$@"
