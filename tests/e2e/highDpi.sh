# On a screen whose desktop asks for 192 dpi (Xft.dpi, as xrdb sets it) the window is
# twice the size, 1000 x 240 and fixed, with text twice as large, and looks as at 96 dpi:
# its screenshot halved differs from the 96 dpi one by little more than the edges of
# the text, whose widths do not double exactly (mean absolute difference 0.0351 of
# full scale when this was written, the footer line's and the note's text included).
. "$TESTS_DIR/e2e/lib/common.sh"

printf '2031-07-09 05:06:00 motion:0 Y0Y\r\n' > time.txt

# Starts the program, keeps a screenshot in $1 and its size in $size, and quits.
shotAndQuit() {
    startWindow
    xdotool windowfocus --sync "$window"
    sleep 0.5
    import -window "$window" "$1"
    size=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    sendKeys "$window" Escape
    expectExitZero $app
}

# The ink of the "Year:" label in screenshot $1, scaled by $2: its pixels weighted
# by how far they are from the face towards the label colour. Antialiasing
# spreads a glyph's edge over a pixel or two whose count depends on where the
# edge falls, at 1.3's Xft and 1.4's cairo alike; the ink they carry does not.
labelInk() {
    convert "$1" -crop "$((50 * $2))x$((20 * $2))+$((5 * $2))+$((5 * $2))" +repage -colorspace gray \
        -level 20%,75% -format '%[fx:round(mean*w*h)]' info:
}

shotAndQuit "$work/at96.png"
[ "$size" = 500x120 ] || fail "at 96 dpi the window is $size"
echo "Xft.dpi: 192" | xrdb -merge
shotAndQuit "$work/at192.png"
[ "$size" = 1000x240 ] || fail "at 192 dpi the window is $size"
echo "$hints" | grep -q 'minimum size: 1000 by 240' || fail "size hints: $hints"
echo "$hints" | grep -q 'maximum size: 1000 by 240' || fail "size hints: $hints"

# Text twice as tall and twice as wide holds four times the ink.
small=$(labelInk "$work/at96.png" 1)
large=$(labelInk "$work/at192.png" 2)
[ "$small" -gt 20 ] || fail "no label ink at 96 dpi ($small)"
[ $((100 * large)) -ge $((352 * small)) ] && [ $((100 * large)) -le $((448 * small)) ] ||
    fail "the label's ink is $small at 96 dpi and $large at 192, not four times as much"

convert "$work/at192.png" -filter Box -resize 50% "$work/halved.png"
difference=$(compare -metric MAE "$work/at96.png" "$work/halved.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
echo "mean absolute difference of the halved screenshot: $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.04) }' || fail "the halved screenshot differs by $difference"
echo "ok"
