#!/bin/sh
# Regenerates the answer-area corpus PDFs in tests/data/worksheets/areas from their sources, each with a
# program other than this one: LibreOffice (HTML and flat ODT), groff's own PDF output, and groff's PostScript
# through Ghostscript. Needs soffice (libreoffice-writer-nogui), groff and ghostscript; only for remaking the
# corpus, never for the tests, which read the committed PDFs.
set -eu
dir=$(cd "$(dirname "$0")/../../tests/data/worksheets/areas" && pwd)
cd "$dir"
for f in *.html; do soffice --headless --infilter="HTML (StarWriter)" --convert-to pdf "$f" --outdir . >/dev/null; done
for f in *.fodt; do soffice --headless --convert-to pdf "$f" --outdir . >/dev/null; done
# The .ms files whose first line names Ghostscript go through PostScript; the rest through groff's PDF device.
for f in *.ms; do
    out="${f%.ms}.pdf"
    if head -n 1 "$f" | grep -q ghostscript; then
        groff -ms -t -Tps "$f" | ps2pdf -sPAPERSIZE=a4 - "$out"
    else
        groff -ms -t -Tpdf "$f" > "$out"
    fi
done
