# Under a window manager each dialog opens centred over the window, wherever the
# pointer is, taken for a dialog (openbox says so in _OB_APP_TYPE and then draws
# only a close button), not to be maximized, and transient for the window.
. "$TESTS_DIR/e2e/lib/common.sh"
startWindowManager

startWindow "$work/cwd"
xdotool windowmove --sync "$window" 262 300  # room on each side for the widest dialog
xdotool mousemove 1000 700

# The centre of window $1 in root coordinates, as "X Y".
centre() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print int(x + w / 2), int(y + h / 2)}'
}
near() { [ $(( $1 - $2 )) -le 2 ] && [ $(( $2 - $1 )) -le 2 ]; }

for outcome in Success Failure; do
    [ "$outcome" = Failure ] && { rm -f time.txt; mkdir time.txt; }
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 alt+s
    expectDialog "^$outcome\$" "no $outcome dialog"
    retry 50 "the $outcome dialog is not managed" sh -c "xprop -id $dialog _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE"
    actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
    case "$actions" in
        *MAXIMIZE*) fail "the $outcome dialog can be maximized: $actions" ;;
    esac
    xprop -id "$dialog" _OB_APP_TYPE | grep -q '"dialog"$' ||
        fail "the window manager does not take the $outcome dialog for one: $(xprop -id "$dialog" _OB_APP_TYPE _NET_WM_WINDOW_TYPE)"
    transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed 's/.*# //')
    [ "$(printf '%d' "$transient")" = "$window" ] || fail "the $outcome dialog is transient for '$transient', not $window"
    set -- $(centre "$window")
    wx=$1 wy=$2
    set -- $(centre "$dialog")
    near "$1" "$wx" && near "$2" "$wy" || fail "the $outcome dialog is centred at $1,$2, the window at $wx,$wy"
    sendKeys "$dialog" Return
    retry 100 "the $outcome dialog stays" noWindowNamed "^$outcome\$"
done

sendKeys "$window" Escape
expectExitZero $app
echo "ok"
