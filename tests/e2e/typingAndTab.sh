# Typing is limited to digits, 4 in Year and 2 elsewhere; Tab goes Year, Month, Day, Hour, Minute.
. "$TESTS_DIR/e2e/lib/common.sh"

"$TQ7CONF" &
app=$!
window=$(waitForMainWindow)
[ -n "$window" ] || fail "no main window"
xdotool windowfocus --sync "$window"
# The Year input has the focus at start; each field is selected whole, then typed over.
for text in 1 1x2x3 0 7 4 9x8765; do
    xdotool key --delay 20 ctrl+a
    xdotool type --delay 20 "$text"
    xdotool key --delay 20 Tab
done
# Year, Month, Day, Hour, Minute, then Tab wraps to Year, which keeps 4 digits of 98765.
sendKeys "$window" alt+s
dialog=$(waitForWindow '^Success$')
[ -n "$dialog" ] || fail "no Success dialog"
written=$(tr -d '\r' < time.txt)
[ "$written" = "9876-12-01 07:04:00 motion:0 Y0Y" ] || fail "wrote '$written'"
sendKeys "$dialog" Return
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
