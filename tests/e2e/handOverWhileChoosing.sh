# A second start while the folder chooser is open hands its folder over at once
# (the window serves hand-overs while the chooser runs), and the window writes there.
. "$TESTS_DIR/e2e/lib/common.sh"

command -v zenity >/dev/null || { echo "SKIP: the chooser beside the window needs zenity"; exit 77; }
mkdir "$work/other"
"$TQ7CONF" &
app=$!
expectMainWindow
sendKeys "$window" alt+f
expectDialog '^Choose the folder for time.txt$' "Alt+F opened no chooser"

status=0
timeout 10 "$TQ7CONF" "$work/other" || status=$?
[ "$status" -eq 0 ] || fail "a second start while the chooser was open exited $status"

chooserGone() { noWindowNamed '^Choose the folder'; }
escapeClosesChooser() {
    xdotool windowfocus --sync "$dialog" key Escape
    poll 20 chooserGone
}
retry 5 "the chooser stays after Escape" escapeClosesChooser
retry 100 "the window has not taken the chooser's answer" chooserOver $app
writeExpectingAndQuit Success "$window" $app
[ -f "$work/other/time.txt" ] || fail "the folder handed over during the chooser was not written"
[ ! -e time.txt ] || fail "written into the working directory, not the folder handed over"
echo "ok"
