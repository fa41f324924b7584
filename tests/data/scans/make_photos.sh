#!/usr/bin/env bash
# Remakes the test photographs of paper worksheets in this folder, and beside each one its truth (NAME.json:
# where the page's four corners are in the photo, whether the page is landscape, and its words).
#
# The worksheets are made by other programs from the sources in src/: groff (.ms, .mm) and LibreOffice (.fodt).
# Each page is rendered at 150 dpi, laid on a made-up table texture through a pinhole-camera view (so the
# corners are known exactly), then lit unevenly, shadowed, blurred, given sensor noise and saved as JPEG.
# Every random step has a fixed seed: running it again with the same tools gives the same files.
#
# Needs: groff, soffice (libreoffice-writer-nogui), pdftoppm and pdftotext (poppler-utils), ImageMagick 6
# (convert, identify), awk and python3. Only for remaking the photographs; nothing in the build runs it.
#   Run:  tests/data/scans/make_photos.sh
#
# Corners in NAME.json are pixel coordinates with y down and the centre of the top-left pixel at (0, 0), in
# the page's own order: its top-left, top-right, bottom-right and bottom-left, wherever those land in the photo.
set -euo pipefail

for tool in groff soffice pdftoppm pdftotext convert identify awk python3; do
    command -v "$tool" > /dev/null || { echo "make_photos.sh: needs $tool" >&2; exit 1; }
done

here=$(cd "$(dirname "$0")" && pwd)
src=$here/src
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# ---- worksheets: PDF, 150 dpi page, words ------------------------------------------------------------------

make_pdf() { # NAME.EXT [landscape]: src/NAME.EXT -> NAME.pdf, NAME.png (150 dpi) and NAME.txt (its words)
    local f=$1 name=${1%.*} paper=(-dpaper=a4 -P-pa4)
    # a landscape sheet is an A4 page turned by the PDF's own rotation, as groff's -l writes it
    [ "${2:-}" = landscape ] && paper=(-dpaper=a4l -P-pa4 -P-l)
    case $f in
        *.ms)   groff -ms -t -Tpdf "${paper[@]}" "$src/$f" > "$name.pdf" ;;
        *.mm)   groff -mm -t -Tpdf "${paper[@]}" "$src/$f" > "$name.pdf" ;;
        *.fodt) soffice -env:UserInstallation="file://$work/office" --headless --convert-to pdf "$src/$f" \
                    --outdir . > /dev/null 2>&1 ;;
    esac
    pdftoppm -r 150 -gray -png -singlefile "$name.pdf" "$name"
    # -layout reads the page row by row; the default mode takes the quiz's answer columns out of order
    pdftotext -layout -enc UTF-8 "$name.pdf" "$name.txt"
}

for f in en_science.ms en_maths.ms ms_sejarah.mm en_quiz.fodt ms_pemahaman.fodt; do
    make_pdf "$f"
done
make_pdf ms_geografi.ms landscape

# ---- camera -----------------------------------------------------------------------------------------------

# project W H LANDSCAPE DIST PITCH YAW ROLL OX OY: the page's corners as a phone camera sees them. The page
# (A4, in mm) lies centred at (OX, OY) mm off the lens axis, turned ROLL degrees in its own plane and tipped
# PITCH (about the photo's x axis) and YAW (about its y axis) degrees, DIST mm from a lens whose focal length
# is 0.8 of the photo's long edge (a phone's main camera, about 64 degrees across). Prints "x,y" four times,
# page order, rounded to whole pixels.
project() {
    awk -v W="$1" -v H="$2" -v land="$3" -v D="$4" -v p="$5" -v q="$6" -v r="$7" -v ox="$8" -v oy="$9" 'BEGIN {
        pw = land ? 297 : 210; ph = land ? 210 : 297
        f = 0.8 * (W > H ? W : H); k = atan2(0, -1) / 180
        xs[1] = xs[4] = -pw/2; xs[2] = xs[3] = pw/2; ys[1] = ys[2] = -ph/2; ys[3] = ys[4] = ph/2
        for (i = 1; i <= 4; i++) {
            x1 = xs[i] * cos(r*k) - ys[i] * sin(r*k); y1 = xs[i] * sin(r*k) + ys[i] * cos(r*k)
            y2 = y1 * cos(p*k); z2 = y1 * sin(p*k)
            x3 = x1 * cos(q*k) + z2 * sin(q*k); z3 = -x1 * sin(q*k) + z2 * cos(q*k)
            X = x3 + ox; Y = y2 + oy; Z = z3 + D
            printf "%d,%d%s", int(W/2 + f*X/Z + 0.5), int(H/2 + f*Y/Z + 0.5), (i < 4 ? " " : "\n")
        }
    }'
}

# ---- tables -----------------------------------------------------------------------------------------------
# Each writes bg.miff, W x H.

wood() { # W H SEED DARK LIGHT PLANK(px, 0 = none): grain along x, slow figure, darker seams between planks
    local W=$1 H=$2 s=$3 dark=$4 light=$5 plank=$6
    convert -size $((W/50))x$((H + 40)) -seed "$s" xc: +noise Random -colorspace gray -blur 0x1 \
        -resize "${W}x$((H + 40))!" \
        \( -size $((W/16))x$((H/6)) -seed $((s+1)) plasma:grey20-grey80 -colorspace gray -blur 0x3 \
           -resize "${W}x$((H + 40))!" \) -compose Overlay -composite \
        -wave 6x$((W/2)) -gravity center -crop "${W}x${H}+0+0" +repage -auto-level \
        -colorspace sRGB +level-colors "$dark,$light" bg.miff
    if [ "$plank" -gt 0 ]; then
        # each plank a little lighter or darker than the next (a fixed pattern of greys), a dark seam between
        local y i=0 draw=""
        for ((y = plank / 2 - plank; y < H; y += plank, i++)); do
            draw+=" fill gray$((86 + (i * 7) % 15)) rectangle 0,$y $W,$((y + plank)) line 0,$y $W,$y"
        done
        convert bg.miff \( -size "${W}x${H}" xc:white -stroke gray35 -strokewidth 3 -draw "$draw" -blur 0x1.2 \) \
            -compose Multiply -composite bg.miff
    fi
}

fabric() { # W H SEED COLOUR: a faint fine weave, slub noise, soft folds
    local W=$1 H=$2 s=$3 colour=$4
    convert -size 6x6 xc: -fx '0.94 + 0.06*sin(i*pi/3)*cos(j*pi/3)' weave.miff
    convert -size "${W}x${H}" tile:weave.miff \
        \( -size "${W}x${H}" -seed "$s" xc:gray50 -attenuate 0.4 +noise Gaussian -colorspace gray -blur 0x0.8 \) \
        -compose Overlay -composite \
        \( -size $((W/8))x$((H/8)) -seed $((s+1)) plasma:grey65-grey85 -colorspace gray -blur 0x6 -auto-level \
           +level 70%,100% -resize "${W}x${H}!" \) -compose Multiply -composite -colorspace sRGB \
        \( -size "${W}x${H}" xc:"$colour" \) -compose Multiply -composite bg.miff
}

laminate() { # W H SEED C1 C2: a smooth mottled desk top (two colours, faint speckle)
    local W=$1 H=$2 s=$3 c1=$4 c2=$5
    convert -size $((W/4))x$((H/4)) -seed "$s" plasma:grey40-grey60 -colorspace gray -blur 0x5 -auto-level \
        -resize "${W}x${H}!" -seed $((s+1)) -attenuate 0.15 +noise Gaussian -colorspace sRGB +level-colors "$c1,$c2" bg.miff
}

# ---- the sheet --------------------------------------------------------------------------------------------

# paper PAGE TONE INK: the rendered page as paper: white becomes TONE, black becomes INK (print is never quite
# black; a faded copy has grey ink).
paper() {
    convert "$1.png" -colorspace sRGB +level-colors "$3,$2" page.miff
}

# lay "x,y x,y x,y x,y" [SHADOW]: the page warped onto bg.miff at those corners (page order), with a soft shadow
# of the sheet on the table (SHADOW: its darkness in percent, default 35). Writes photo.miff.
lay() {
    local dark=${2:-35} W H w h args
    W=$(identify -format %w bg.miff); H=$(identify -format %h bg.miff)
    w=$(identify -format %w page.miff); h=$(identify -format %h page.miff)
    # page corner -> photo corner pairs; distort puts pixel centres at +0.5, so the page's outer corner lands on
    # the centre of pixel (x, y)
    args=$(echo "$1" | awk -v w="$w" -v h="$h" '{
        split("0 " w " " w " 0", sx, " "); split("0 0 " h " " h, sy, " ")
        for (i = 1; i <= 4; i++) { split($i, p, ","); printf "%d,%d %.1f,%.1f ", sx[i], sy[i], p[1] + 0.5, p[2] + 0.5 }
    }')
    convert page.miff -alpha set -virtual-pixel transparent -define "distort:viewport=${W}x${H}+0+0" \
        -distort Perspective "$args" +repage sheet.miff
    convert bg.miff \( sheet.miff -alpha extract -resize 25% -blur 0x3 -resize "${W}x${H}!" -roll +5+8 \
            +level 0,"$dark"% -negate \) -compose Multiply -composite sheet.miff -compose Over -composite photo.miff
}

# ---- light ------------------------------------------------------------------------------------------------

# glow CX CY LOW: light falling off from (CX, CY) (percent of the frame) to LOW (grey, at the far corners)
glow() {
    local W H
    W=$(identify -format %w photo.miff); H=$(identify -format %h photo.miff)
    convert photo.miff \( -size $((W*2))x$((H*2)) radial-gradient:white-"$3" \
            -crop "${W}x${H}+$((W - W*$1/100))+$((H - H*$2/100))" +repage \) -compose Multiply -composite photo.miff
}

# tint COLOUR: the light's colour (warm lamp, cool daylight)
tint() {
    convert photo.miff \( +clone -fill "$1" -colorize 100 \) -compose Multiply -composite photo.miff
}

# shade "x,y x,y ..." DARK SOFT: a shadow (of a hand, a phone, a lamp arm) over that polygon; DARK the grey
# it leaves (gray55 strong, gray85 faint), SOFT the blur of its edge in pixels
shade() {
    local W H pts="" p
    W=$(identify -format %w photo.miff); H=$(identify -format %h photo.miff)
    for p in $1; do pts+="$((${p%,*} / 4)),$((${p#*,} / 4)) "; done
    convert photo.miff \( -size $((W/4))x$((H/4)) xc:white -fill "$2" -draw "polygon $pts" \
            -blur 0x$(($3 / 4)) -resize "${W}x${H}!" \) -compose Multiply -composite photo.miff
}

# flash CX CY SIZE STRENGTH: a bright hot spot (a phone's flash or a lamp reflected off the paper)
flash() {
    local W H r
    W=$(identify -format %w photo.miff); H=$(identify -format %h photo.miff); r=$3
    convert photo.miff \( -size "${W}x${H}" xc:black -fill "gray$4" \
            -draw "circle $((W*$1/100)),$((H*$2/100)) $((W*$1/100 + r/3)),$((H*$2/100))" \
            -blur 0x$((r/2)) \) -compose Screen -composite photo.miff
}

# pen X1,Y1 X2,Y2 COLOUR: a ballpoint pen lying on the table (and the sheet), with its shadow
pen() {
    local a=$1 b=$2 col=$3
    convert photo.miff \
        \( +clone -fill white -colorize 100 -stroke gray45 -strokewidth 30 -draw "line $a $b" -blur 0x6 -roll +6+9 \) \
        -compose Multiply -composite \
        -stroke "$col" -strokewidth 26 -draw "line $a $b" \
        -stroke white -strokewidth 4 -draw "stroke-opacity 0.35 line $a $b" \
        -stroke gray20 -strokewidth 10 -draw "line ${b%,*},${b#*,} ${b%,*},${b#*,}" photo.miff
}

# ---- the phone --------------------------------------------------------------------------------------------

# shoot NAME SEED BLUR NOISE QUALITY [LEVEL]: focus blur, sensor noise, the phone's sharpening, exposure
# (LEVEL: black,white points as percentages, default "0,100"), JPEG
shoot() {
    local lv=${6:-0,100}
    convert photo.miff -blur 0x"$3" -seed "$2" -attenuate "$4" +noise Gaussian -unsharp 0x1.2+0.5+0.02 \
        -level "${lv%,*}%,${lv#*,}%" -sampling-factor 2x2 -strip -interlace none -quality "$5" "$here/$1.jpg"
}

# truth NAME SOURCE LANGUAGE LANDSCAPE "x,y x,y x,y x,y"
truth() {
    python3 - "$here/$1.json" "$2" "$3" "$4" "$5" "${2%.*}.txt" <<'PY'
import json, sys
out, source, language, landscape, corners, words = sys.argv[1:]
truth = {
    "corners": [[int(v) for v in c.split(",")] for c in corners.split()],
    "landscape": landscape == "true",
    "words": open(words, encoding="utf-8").read().split(),
    "language": language,
    "source": "src/" + source,
}
# one field a line: the corners readable at a glance, the words on one (long) line
lines = ",\n".join(f" {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}" for k, v in truth.items())
with open(out, "w", encoding="utf-8") as f:
    f.write("{\n" + lines + "\n}\n")
PY
}

# ---- the photographs --------------------------------------------------------------------------------------

# keep: what is on the table so far becomes the table the next sheet is laid on
keep() { mv photo.miff bg.miff; }

# 01: page fills most of the frame, a little tilted left; dark walnut table, warm lamp light from the top left.
c=$(project 1536 2048 0 268 -6 3 -3 2 4)
wood 1536 2048 11 '#2a170c' '#6b4327' 0
paper en_science '#f4f1ea' '#1c1c1c'; lay "$c"
glow 25 15 gray60; tint '#fff1dc'
shoot 01_science_wood_fill 101 0.6 0.12 85
truth 01_science_wood_fill en_science.ms en false "$c"

# 02: small in a landscape frame, tilted right, off centre; blue-grey tablecloth, cool daylight from a window.
c=$(project 2048 1536 0 540 8 -5 9 -60 10)
fabric 2048 1536 21 '#8a9bb0'
paper ms_sejarah '#f6f6f2' '#202020'; lay "$c" 30
glow 80 30 gray65; tint '#e8eeff'
shoot 02_sejarah_cloth_small 102 0.7 0.12 85
truth 02_sejarah_cloth_small ms_sejarah.mm ms false "$c"

# 03: a strong soft shadow (the photographer's arm and phone) over the lower left of the page; oak planks.
c=$(project 1536 2048 0 300 4 -4 2 -6 0)
wood 1536 2048 31 '#7a4c28' '#c08f5c' 260
paper en_maths '#f5f3ee' '#1a1a1a'; lay "$c"
shade "0,1150 420,1020 760,1250 900,2048 0,2048" gray50 70
glow 60 20 gray70; tint '#fff6e8'
shoot 03_maths_shadow 103 0.6 0.12 85
truth 03_maths_shadow en_maths.ms en false "$c"

# 04: a landscape page photographed with the phone upright: the page lies turned a quarter, its top to the
# right; dark navy cloth.
c=$(project 1536 2048 1 330 -5 4 90 0 -8)
fabric 1536 2048 41 '#27324f'
paper ms_geografi '#f3f1ec' '#1d1d1d'; lay "$c" 45
glow 45 35 gray60; tint '#fff0dc'
shoot 04_geografi_turned 104 0.6 0.12 85
truth 04_geografi_turned ms_geografi.ms ms true "$c"

# 05: the landscape page upright, shot from a low angle (strong keystone); grey-green laminate, light from above.
c=$(project 2048 1536 1 400 -28 6 -2 0 12)
laminate 2048 1536 51 '#59655a' '#7f8b7c'
paper ms_geografi '#f4f2ee' '#222222'; lay "$c" 40
glow 50 0 gray55
shoot 05_geografi_keystone 105 0.8 0.12 86
truth 05_geografi_keystone ms_geografi.ms ms true "$c"

# 06: low contrast: faded print on grey paper in dim evening light, on a grey desk close to the paper's tone;
# soft focus and more noise.
c=$(project 1536 2048 0 330 3 -6 -4 5 -10)
laminate 1536 2048 61 '#7d7a74' '#96928a'
paper en_quiz '#d8d4ca' '#63615c'; lay "$c" 20
glow 40 60 gray65; tint '#c2b8a4'
shoot 06_quiz_low_contrast 106 1.2 0.25 80
truth 06_quiz_low_contrast en_quiz.fodt en false "$c"

# 07: a white sheet on a pale cream desk: little contrast at the page's edges; slanted both ways.
c=$(project 1536 2048 0 330 -9 8 5 -8 6)
laminate 1536 2048 71 '#e2ddd2' '#f0ece3'
paper ms_pemahaman '#f8f7f3' '#1e1e1e'; lay "$c" 18
glow 65 20 gray78
shoot 07_pemahaman_pale_desk 107 0.6 0.12 85
truth 07_pemahaman_pale_desk ms_pemahaman.fodt ms false "$c"

# 08: clutter: another sheet half out of the frame under this one, and a pen lying across its right edge;
# tilted left, medium wood.
wood 2048 1536 81 '#5a3a22' '#9c6b43' 300
paper en_quiz '#f2f0ea' '#2a2a2a'; lay "$(project 2048 1536 0 470 0 0 14 -330 40)" 25; keep
c=$(project 2048 1536 0 470 5 -3 -12 40 0)
paper en_science '#f6f4ef' '#1c1c1c'; lay "$c"
pen 1380,520 1700,880 '#1f3f99'
glow 35 30 gray62; tint '#fff3e2'
shoot 08_science_clutter 108 0.7 0.12 85
truth 08_science_clutter en_science.ms en false "$c"

# 09: turned well off square and small, with a flash hot spot on the paper; rust-red cloth, larger frame.
c=$(project 1800 2400 0 480 6 10 22 20 -30)
fabric 1800 2400 91 '#8c3b2a'
paper en_maths '#f5f4f0' '#1c1c1c'; lay "$c" 40
flash 52 46 520 75
glow 50 45 gray60
shoot 09_maths_turned_flash 109 0.6 0.12 84
truth 09_maths_turned_flash en_maths.ms en false "$c"

# 10: near-black desk, strong perspective from the lower right, the page over-exposed (whites clipped).
c=$(project 1536 2048 0 360 -18 -15 6 -10 20)
laminate 1536 2048 101 '#0e0d10' '#222026'
paper ms_sejarah '#f5f5f5' '#262626'; lay "$c" 50
glow 55 40 gray55
shoot 10_sejarah_dark_desk 110 0.7 0.12 85 0,85
truth 10_sejarah_dark_desk ms_sejarah.mm ms false "$c"
