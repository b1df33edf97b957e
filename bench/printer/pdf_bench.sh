#!/usr/bin/env bash
# Runs the PDF printer benchmark: a 1,000-page report rendered to PDF (target: under 2 s).
# Usage: bench/printer/pdf_bench.sh [build folder] [pdf_bench options...]
# The build folder (default: build beside the sources) must have been built with this folder
# added to it (TOLVANE_BENCH on). Without --out the document is dropped; with it, check the
# pages with poppler-utils, e.g. pdfinfo FILE.pdf.
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program pdf_bench "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" --pages 1000 "$@"
