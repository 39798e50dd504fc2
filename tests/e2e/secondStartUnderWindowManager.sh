# Under a window manager a second start restacks the running window on top
# and leaves the active window as it was: no activation.
. "$TESTS_DIR/e2e/lib/common.sh"
startWindowManager

"$TQ7CONF" &
first=$!
window=$(waitForMainWindow)
[ -n "$window" ] || fail "no main window"
xmessage -geometry 600x200+0+0 "covering window" &
cover=$(waitForWindow '^xmessage$')
[ -n "$cover" ] || fail "no covering window"
sleep 0.5

hex() { printf '0x%x' "$1"; }
# _NET_CLIENT_LIST_STACKING runs from the bottom of the stacking order to the top.
topClient() { rootProperty _NET_CLIENT_LIST_STACKING | tr -d ' ' | tr ',' '\n' | tail -n 1; }
[ "$(topClient)" = "$(hex "$cover")" ] || fail "the covering window is not on top to begin with"
active=$(rootProperty _NET_ACTIVE_WINDOW)
[ "$active" = "$(hex "$cover")" ] || fail "the covering window is not active to begin with"

timeout 5 "$TQ7CONF" || fail "the second start did not exit with 0"
sleep 0.5
[ "$(topClient)" = "$(hex "$window")" ] || fail "first window not restacked on top: $(rootProperty _NET_CLIENT_LIST_STACKING)"
[ "$(rootProperty _NET_ACTIVE_WINDOW)" = "$active" ] || fail "the active window changed"
[ "$(shownMainWindows | wc -l)" -eq 1 ] || fail "more than one window of class TQ7conf"
kill -0 $first || fail "first instance ended"
echo "ok"
