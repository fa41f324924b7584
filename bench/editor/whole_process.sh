#!/usr/bin/env bash
# The whole process, from start to the document's window shown with its first sheet painted, for this program
# and for the PDF engine's own viewer (`mupdf`) on the same 100-page worksheet, in one run:
#   bench/editor/whole_process.sh BUILD_DIR [RUNS]
# Each run starts the program on a fresh X display, waits for its window to carry the document's name, and
# then for the window's picture to show the page (not a blank screen), and stops it.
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

# Milliseconds from starting "$@" until a window named like $title shows ink in its middle band.
time_to_page() {
  local title=$1; shift
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  local pid=$!
  local win
  win=$(xdotool search --sync --onlyvisible --name "$title" | head -1)
  # The page is painted once the window's middle band holds dark print.
  until import -window "$win" -crop 600x200+300+200 -colorspace gray -format '%[fx:minima]' info: 2>/dev/null |
        awk '{exit !($1 < 0.3)}'; do
    sleep 0.005
  done
  end=$(date +%s%N)
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

best() { sort -n | head -1; }
ours=$(for i in $(seq "$runs"); do
  time_to_page "— Wispel Notes" "$build/host/wispel-notes" --data-dir "$work/data" "$work/rivers.pdf"
done | best)
theirs=$(for i in $(seq "$runs"); do time_to_page "rivers.pdf" mupdf "$work/rivers.pdf"; done | best)
echo "whole process to the first page painted, best of $runs:"
echo "  wispel-notes  $ours ms"
echo "  mupdf         $theirs ms"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "  ratio         %.2f (target: within 2)\n", a / b }'
