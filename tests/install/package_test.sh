#!/usr/bin/env bash
# The Debian package made from a build that is already there (cpack -G DEB, as the "package"
# target runs it), into a folder of its own:
#   package_test.sh BUILD_DIR SOURCE_DIR PREFIX VERSION
# Its name, its control fields, its contents (programs, lower-case links, manual pages, bash
# completion, instruction files, copyright), the programs run from a root it is unpacked into,
# and an installation into an empty root that its removal leaves empty.
set -uo pipefail
build="$1" source="$2" prefix="$3" version="$4"
programs=(TOLVFILE TOLVADDR VONDRIK SORTER PRN2PDF)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB failed"
  exit 1
fi
architecture="$(dpkg --print-architecture)"
deb="$work/out/tolvane_${version}_${architecture}.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack made:" "$work"/out/*.deb
  exit 1
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tolvane ] || fail "Package is \"$(field Package)\", not tolvane"
[ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", not $version"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is \"$(field Architecture)\""
[ -n "$(field Maintainer)" ] || fail "the package names no Maintainer"
depends="$(field Depends)"
for dependency in libncursesw libcairo2 libpango-1.0 libpangocairo-1.0 fonts-dejavu-core; do
  grep -qE "(^|, )$dependency" <<<"$depends" || fail "Depends does not name $dependency: $depends"
done

# Contents, as "path" for files and "path -> target" for links, the leading "." dropped.
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); sub(/^\./, ""); print }' \
  >"$work/contents"
expect() { grep -qxF -- "$1" "$work/contents" || fail "the package does not hold $1"; }
completions="$prefix/share/bash-completion/completions"
for program in "${programs[@]}"; do
  command="${program,,}"
  expect "$prefix/bin/$program"
  expect "$prefix/bin/$command -> $program"
  expect "$prefix/share/man/man1/$program.1.gz"
  expect "$prefix/share/man/man1/$command.1.gz -> $program.1.gz"
  expect "$completions/$program -> tolvane"
  expect "$completions/$command -> tolvane"
done
for file in "$prefix/share/tolvane/INSTRUCT.DOC" "$prefix/share/tolvane/CATALOG" \
            "$completions/tolvane" "$prefix/share/doc/tolvane/copyright"; do
  expect "$file"
done
# Nothing of the build besides the suite (tests, benchmarks) goes into bin.
in_bin="$(grep -cE "^$prefix/bin/[^/]+" "$work/contents")"
[ "$in_bin" -eq 10 ] || fail "bin holds $in_bin entries, not the five programs and five links:"$'\n'"$(grep "^$prefix/bin/." "$work/contents")"

# Unpacked into a root of its own: the programs run, their links too, the help names the
# folder where the package put the manual, and the manual pages are the sources' pages.
root="$work/root"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
for program in "${programs[@]}"; do
  for name in "$program" "${program,,}"; do
    output="$("$root$prefix/bin/$name" --version 2>&1)"
    [ "$output" = "$program (TOLVANE record-keeping suite) $version" ] ||
      fail "bin/$name --version from the unpacked package says: $output"
  done
  manual="Manual: INSTRUCT.DOC ($prefix/share/tolvane), man $program"
  "$root$prefix/bin/$program" --help | grep -qxF "$manual" ||
    fail "$program --help does not end with \"$manual\""
  gzip -dc "$root$prefix/share/man/man1/$program.1.gz" | cmp -s - "$source/docs/man/$program.1" ||
    fail "the package's $program.1.gz is not docs/man/$program.1"
done
[ -s "$root$prefix/share/tolvane/INSTRUCT.DOC" ] || fail "INSTRUCT.DOC is not where --help says"

# Installed into an empty root (with a dpkg database of its own) and purged: nothing is left.
system="$work/system"
mkdir -p "$system/var/lib/dpkg/info" "$system/var/lib/dpkg/updates"
touch "$system/var/lib/dpkg/status"
run_dpkg() {
  dpkg --root="$system" --log=/dev/null --force-depends --force-not-root \
    --force-script-chrootless "$@" >>"$work/dpkg.log" 2>&1
}
if ! run_dpkg -i "$deb"; then
  fail "dpkg -i into an empty root failed:"$'\n'"$(cat "$work/dpkg.log")"
else
  [ -x "$system$prefix/bin/TOLVFILE" ] || fail "dpkg -i did not install bin/TOLVFILE"
  run_dpkg -P tolvane || fail "dpkg -P failed:"$'\n'"$(cat "$work/dpkg.log")"
  left="$(cd "$system" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*')"
  [ -z "$left" ] || fail "removing the package left behind:"$'\n'"$left"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "ok: $(basename "$deb"), $(wc -l <"$work/contents") entries; Depends: $depends"
