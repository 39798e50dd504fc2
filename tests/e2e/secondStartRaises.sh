# Without a window manager a second start hands its folder over and exits 0
# (the timeout only catches a hang; the benchmark measures how long it takes),
# shows nothing itself, and the first instance's window comes above a window
# that covered it, with the keyboard, working in the new folder; an unmapped
# window is mapped again.
. "$TESTS_DIR/e2e/lib/common.sh"

makeCard "$work/card" "2031-02-03 04:05:00 motion:1 N1N"
makeCard "$work/other card" "2032-13-31 24:59:00 motion:0 Y0N"

startWindow
first=$app
coverWithWindow

# xwininfo lists the root's children from the top of the stacking order down.
title="Tessaran Q7 configurator v$TQ7_VERSION"
topmost() { xwininfo -root -children | grep -oE "\"(xmessage|$title)\"" | head -n 1; }
[ "$(topmost)" = '"xmessage"' ] || fail "the covering window is not on top to begin with"

start=$(date +%s%N)
code=0
timeout 10 "$TQ7CONF" "$work/card" || code=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "second start exited with $code"
# The window comes up once it has read the second start's acknowledgement, which
# may be after that start exited.
windowOnTop() { [ "$(topmost)" = "\"$title\"" ]; }
retry 50 "first window not raised" windowOnTop
retry 50 "the first window has not got the keyboard" hasFocus "$window"
[ "$(shownMainWindows | wc -l)" -eq 1 ] || fail "more than one window of class TQ7conf"
kill -0 $first || fail "first instance ended"
echo "second start handed over in ${elapsed} ms"

writeWithKeyboard "$work/card"
[ "$written" = "2031-02-03 04:05:00 motion:1 N1N" ] || fail "the card's file holds '$written'"
[ ! -e time.txt ] || fail "the write went to the first start's working directory"

xdotool windowunmap --sync "$window"
xdotool windowfocus --sync "$coverWindow"
timeout 10 "$TQ7CONF" "$work/other card" || fail "the start with the window unmapped did not exit with 0"
retry 50 "the unmapped window was not mapped again" isViewable "$window"
retry 50 "the mapped window has not got the keyboard" hasFocus "$window"
writeWithKeyboard "$work/other card"
# Read exactly as at start: out-of-range values corrected.
[ "$written" = "2032-01-31 00:59:00 motion:0 Y0N" ] || fail "the other card's file holds '$written'"

kill $cover
sendKeys "$window" Escape
expectExitZero $first
echo "ok"
