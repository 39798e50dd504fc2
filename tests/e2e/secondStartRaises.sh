# A second start hands over: it exits 0 (the timeout only catches a hang; the
# benchmark measures how long it takes), shows nothing, and the first
# instance's window comes above a window that covered it.
. "$TESTS_DIR/e2e/lib/common.sh"

"$TQ7CONF" &
first=$!
window=$(waitForMainWindow)
[ -n "$window" ] || fail "no main window"
xmessage -geometry 600x200+0+0 "covering window" &
cover=$!
coverWindow=$(waitForWindow '^xmessage$')
[ -n "$coverWindow" ] || fail "no covering window"

# xwininfo lists the root's children from the top of the stacking order down.
topmost() { xwininfo -root -children | grep -oE '"(xmessage|Tessaran Q7 configurator v0.1.0.1)"' | head -n 1; }
[ "$(topmost)" = '"xmessage"' ] || fail "the covering window is not on top to begin with"

start=$(date +%s%N)
code=0
timeout 5 "$TQ7CONF" || code=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "second start exited with $code"
[ "$(topmost)" = '"Tessaran Q7 configurator v0.1.0.1"' ] || fail "first window not raised"
[ "$(shownMainWindows | wc -l)" -eq 1 ] || fail "more than one window of class TQ7conf"
kill -0 $first || fail "first instance ended"
echo "second start handed over in ${elapsed} ms"

kill $cover
sendKeys "$window" Escape
expectExitZero $first
echo "ok"
