# A folder on the command line, here a relative one, is where "time.txt" is read
# and written, not the working directory; a missing folder ends the start with
# exit code 2 and one line, and no window.
. "$TESTS_DIR/e2e/lib/common.sh"

makeCard "$work/card" "2031-02-03 04:05:00 motion:1 N1N"
printf '2020-01-01 00:00:00 motion:0 Y0Y\r\n' > time.txt
cp time.txt "$work/workingDirectoryFile"

startWindow ../card
xdotool windowfocus --sync "$window"
writeWithKeyboard "$work/card"
[ "$written" = "2031-02-03 04:05:00 motion:1 N1N" ] || fail "the card's file holds '$written'"
cmp -s time.txt "$work/workingDirectoryFile" || fail "the working directory's file changed"
sendKeys "$window" Escape
expectExitZero $app

code=0
"$TQ7CONF" "$work/no card" 2>"$work/stderr" || code=$?
[ "$code" = 2 ] || fail "a missing folder gave exit code $code"
[ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "stderr: $(cat "$work/stderr")"
grep -qF "$work/no card" "$work/stderr" || fail "the message does not name the folder: $(cat "$work/stderr")"
[ -z "$(shownMainWindows)" ] || fail "a window is shown"
echo "ok"
