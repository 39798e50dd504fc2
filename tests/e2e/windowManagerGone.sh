# A window manager that has gone leaves its check window's name on the root
# window, naming a window that is gone too. Whether it went before the program
# started or while the window was open, Write reports Success, at most one line
# says what the display refused, and a second start brings the window up with
# the keyboard.
. "$TESTS_DIR/e2e/lib/common.sh"

makeCard "$work/card" "2031-02-03 04:05:00 motion:1 N1N"
makeCard "$work/other card" "2032-03-04 05:06:00 motion:0 Y0N"

endWindowManager() {
    kill "$(pgrep -P $$ -x openbox)"
    retry 100 "the window manager stays" windowManagerGone
    rootProperty _NET_SUPPORTING_WM_CHECK | grep -q '^0x' || fail "no window manager's check window left on the root"
}
windowManagerGone() { [ -z "$(pgrep -P $$ -x openbox)" ]; }
# Openbox takes the windows that are open when it starts; a poke wakes it (startWindowManager).
windowManaged() {
    xprop -root -f _TQ7_WAKE 8s -set _TQ7_WAKE 1
    managedClients | grep -q "$(printf '0x%x' "$window")"
}

# Write, then a hand-over of folder $1 past a covering window, in the window of
# process $app whose errors go to $work/stderr; the window then quits.
writeAndHandOver() {
    retry 50 "the window is not viewable" isViewable "$window"
    sendKeys "$window" alt+s
    expectDialog '^Success$' "no Success dialog ($1): $(cat "$work/stderr")"
    sendKeys "$dialog" Return
    retry 100 "the Success dialog stays" noSuccessDialog
    coverWithWindow
    timeout 20 "$TQ7CONF" "$2" || fail "the hand-over failed ($1): $(cat "$work/stderr")"
    retry 50 "the window did not come up with the keyboard ($1)" hasFocus "$window"
    writeWithKeyboard "$2"
    kill $cover
    sendKeys "$window" Escape
    expectExitZero $app
    echo "said ($1): $(cat "$work/stderr")"
    [ "$(grep -cv '^tq7conf: X error: ' "$work/stderr")" -eq 0 ] || fail "stderr ($1): $(cat "$work/stderr")"
    [ "$(wc -l < "$work/stderr")" -le 1 ] || fail "more than one line ($1): $(cat "$work/stderr")"
}

startWindowManager
endWindowManager
"$TQ7CONF" 2>"$work/stderr" &
app=$!
expectMainWindow
writeAndHandOver "gone before the start" "$work/card"

"$TQ7CONF" 2>"$work/stderr" &
app=$!
expectMainWindow
openbox --sm-disable >/dev/null 2>&1 &
retry 100 "the window manager did not start" windowManagerRuns
retry 300 "the window manager does not manage the window" windowManaged
endWindowManager
writeAndHandOver "gone while the window was open" "$work/other card"
echo "ok"
