#!/usr/bin/env bash
# The whole process, from start to the document's window shown with its first sheet painted, for this program
# and for the PDF engine's own viewer (`mupdf`) on the same 100-page worksheet, in one run, median of RUNS:
#   bench/editor/whole_process.sh BUILD_DIR [RUNS]
# This program is timed twice: reopening a file already in the library, and a first open of a new file (with
# an empty library; the subject dialog then asks over the page, which must already show behind it). Each run
# starts the program on a fresh X display and times it until its window shows the page's print (not a blank
# screen), with bench_first_paint (so build the benchmarks first: make bench). A bare Qt window showing a line
# of text is timed too: no Qt Widgets program starts faster than that on the machine.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
"$build/bench/editor/bench_editor" --write "$work/rivers.pdf"
"$build/host/wispel-notes" --data-dir "$work/data" import "$work/rivers.pdf" >/dev/null
export HOME="$work/home" DISPLAY=:91
mkdir -p "$HOME/.config/Wispel"
# A returning user: no welcome card or tutorial over the page.
printf '[General]\nwn-welcomed=1\nwn-tutorial-seen=1\nwn-whatsnew-seen=9999\n' >"$HOME/.config/Wispel/Wispel Notes.ini"
Xvfb :91 -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1

# Milliseconds from starting the program until a window named like $title shows print in the region $crop
# (X Y W H of the window).
time_to_page() {
  local title=$1 crop=$2; shift 2
  # shellcheck disable=SC2086
  "$build/bench/editor/bench_first_paint" "$title" $crop "$@" || echo 20000
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Regions of the window (X Y W H) where the page's heading lies and the library shows nothing dark: the
# library is shown before the page, and its cards must not be taken for the page.
middle="300 200 600 200"  # the engine's viewer shows only the page
heading="480 190 420 55"  # the end of the heading, right of the library's one card
dialogued="245 190 155 55" # the start of the heading, left of the subject dialog
reopened=$(for i in $(seq "$runs"); do
  time_to_page "Wispel Notes" "$heading" "$build/host/wispel-notes" --data-dir "$work/data" "$work/rivers.pdf"
done | median)
first=$(for i in $(seq "$runs"); do
  rm -rf "$work/fresh"
  time_to_page "Wispel Notes" "$dialogued" "$build/host/wispel-notes" --data-dir "$work/fresh" "$work/rivers.pdf"
done | median)
theirs=$(for i in $(seq "$runs"); do time_to_page "rivers.pdf" "$middle" mupdf "$work/rivers.pdf"; done | median)
bare=$(for i in $(seq "$runs"); do
  time_to_page "Bare window" "0 0 1280 60" "$build/bench/editor/bench_bare_window"
done | median)
echo "whole process to the first page painted, median of $runs:"
echo "  wispel-notes, reopened    $reopened ms"
echo "  wispel-notes, first open  $first ms"
echo "  mupdf                     $theirs ms"
echo "  a bare Qt window          $bare ms (the floor for any Qt Widgets program here)"
awk -v a="$reopened" -v f="$first" -v b="$theirs" \
  'BEGIN { printf "  ratio                     %.2f reopened, %.2f first open (target: within 1.5)\n", a / b, f / b }'
