# Under a window manager a second start hands its folder to the running window,
# which comes up on top and active, also from iconified or unmapped; the keyboard goes to it
# and the next Write lands in the new folder.
. "$TESTS_DIR/e2e/lib/common.sh"
startWindowManager

makeCard "$work/card" "2031-02-03 04:05:00 motion:1 N1N"
makeCard "$work/other card" "2032-12-31 23:59:00 motion:0 Y0N"

startWindow
first=$app
xmessage -geometry 600x200+0+0 "covering window" &
cover=$(waitForWindow '^xmessage$')
[ -n "$cover" ] || fail "no covering window"

hex() { printf '0x%x' "$1"; }
# _NET_CLIENT_LIST_STACKING runs from the bottom of the stacking order to the top.
topClient() { rootProperty _NET_CLIENT_LIST_STACKING | tr -d ' ' | tr ',' '\n' | tail -n 1; }
isActive() { [ "$(rootProperty _NET_ACTIVE_WINDOW)" = "$(hex "$1")" ]; }
isIconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
retry 50 "the covering window is not active to begin with" isActive "$cover"
[ "$(topClient)" = "$(hex "$cover")" ] || fail "the covering window is not on top to begin with"

timeout 10 "$TQ7CONF" "$work/card" || fail "the second start did not exit with 0"
retry 50 "the first window did not become active" isActive "$window"
[ "$(topClient)" = "$(hex "$window")" ] || fail "first window not on top: $(rootProperty _NET_CLIENT_LIST_STACKING)"
[ "$(shownMainWindows | wc -l)" -eq 1 ] || fail "more than one window of class TQ7conf"
writeWithKeyboard "$work/card"
[ "$written" = "2031-02-03 04:05:00 motion:1 N1N" ] || fail "the card's file holds '$written'"
[ ! -e time.txt ] || fail "the write went to the first start's working directory"

xdotool windowminimize --sync "$window"
retry 50 "the window was not iconified" isIconic "$window"
timeout 10 "$TQ7CONF" "$work/other card" || fail "the start with the window iconified did not exit with 0"
retry 50 "the iconified window did not come back" isViewable "$window"
retry 50 "the restored window did not become active" isActive "$window"
isIconic "$window" && fail "the window is still iconic for the window manager"
writeWithKeyboard "$work/other card"
[ "$written" = "2032-12-31 23:59:00 motion:0 Y0N" ] || fail "the other card's file holds '$written'"

# Unmapped (withdrawn) by its client's side, it is managed anew and active; a
# folder without a file gives the clock and keeps the options the form holds.
xdotool windowunmap --sync "$window"
mkdir "$work/empty card"
before=$(date '+%Y-%m-%d %H:%M')
timeout 10 "$TQ7CONF" "$work/empty card" || fail "the start with the window unmapped did not exit with 0"
retry 50 "the unmapped window did not come back" isViewable "$window"
retry 50 "the mapped window did not become active" isActive "$window"
writeWithKeyboard "$work/empty card"
after=$(date '+%Y-%m-%d %H:%M')
case "$written" in
    "$before:00 motion:0 Y0N" | "$after:00 motion:0 Y0N") ;;
    *) fail "the empty card's file holds '$written'" ;;
esac

kill -0 $first || fail "first instance ended"
sendKeys "$window" Escape
expectExitZero $first
echo "ok"
