# On a screen whose desktop asks for 192 dpi (Xft.dpi, as xrdb sets it) the window is
# twice the size, 1000 x 240 and fixed, with text twice as tall, and looks as at 96 dpi:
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

# The height of the ink of the "Year:" label, in screenshot $1, scaled by $2.
labelHeight() {
    convert "$1" -crop "$((50 * $2))x$((20 * $2))+$((5 * $2))+$((5 * $2))" +repage -fuzz 10% -trim \
        -format '%h' info:
}

shotAndQuit "$work/at96.png"
[ "$size" = 500x120 ] || fail "at 96 dpi the window is $size"
echo "Xft.dpi: 192" | xrdb -merge
shotAndQuit "$work/at192.png"
[ "$size" = 1000x240 ] || fail "at 192 dpi the window is $size"
echo "$hints" | grep -q 'minimum size: 1000 by 240' || fail "size hints: $hints"
echo "$hints" | grep -q 'maximum size: 1000 by 240' || fail "size hints: $hints"

small=$(labelHeight "$work/at96.png" 1)
large=$(labelHeight "$work/at192.png" 2)
[ "$large" -ge $((2 * small - 1)) ] && [ "$large" -le $((2 * small + 1)) ] ||
    fail "the label is $small pixels tall at 96 dpi and $large at 192"

convert "$work/at192.png" -filter Box -resize 50% "$work/halved.png"
difference=$(compare -metric MAE "$work/at96.png" "$work/halved.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
echo "mean absolute difference of the halved screenshot: $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.04) }' || fail "the halved screenshot differs by $difference"
echo "ok"
