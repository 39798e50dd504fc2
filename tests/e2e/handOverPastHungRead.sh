# The read of a handed-over folder's time.txt runs beside the window, and a folder
# handed over next replaces a read that hangs: with the first folder's file held
# back 60 s by strace (the opening of its folder), the window still answers the next start at once, and Write
# writes the second folder with its own values, leaving the first untouched.
. "$TESTS_DIR/e2e/lib/common.sh"

skipWithoutStrace
makeCard "$work/hung" "2031-02-13 04:05:00 motion:1 N1N"
makeCard "$work/next" "2032-03-14 05:06:00 motion:0 Y1N"

strace -f -o /dev/null -P "$work/hung" -e trace=openat,open \
    -e inject=openat,open:delay_enter=60000000 "$TQ7CONF" &
tracer=$!
expectMainWindow
"$TQ7CONF" "$work/hung" || fail "the first hand-over failed"
status=0
timeout 10 "$TQ7CONF" "$work/next" || status=$?
[ "$status" -eq 0 ] || fail "a hand-over during a hung read exited $status"
# The window takes the folder once it has read that start's acknowledgement.
retry 100 "the hand-over is not over" handOversServed "$(pgrep -P $tracer -x tq7conf)"

sendKeys "$window" alt+s
expectDialog '^Success$' "no Success: the hung read still holds the window"
sendKeys "$dialog" Return
retry 100 "the Success dialog stays" noSuccessDialog
line=$(tr -d '\r' < "$work/next/time.txt")
[ "$line" = "2032-03-14 05:06:00 motion:0 Y1N" ] || fail "the next folder holds: $line"
[ "$(tr -d '\r' < "$work/hung/time.txt")" = "2031-02-13 04:05:00 motion:1 N1N" ] || fail "the hung folder was written"
[ ! -e time.txt ] || fail "written into the working directory"

# Escape closes the window at once; strace would wait out the delay of the thread it holds back.
windowGone() { noWindowNamed '^Tessaran Q7 configurator'; }
escapeCloses() {
    sendKeys "$window" Escape
    poll 20 windowGone
}
retry 5 "the window stays after Escape" escapeCloses
kill -9 $tracer 2>/dev/null || true  # and with it the thread it holds back
wait $tracer 2>/dev/null || true
echo "ok"
