# Alt+F opens the folder chooser; the folder chosen there is taken as a hand-over
# takes one (its time.txt read and corrected), and the next Write lands there.
# Cancelling the chooser changes nothing.
. "$TESTS_DIR/e2e/lib/common.sh"

makeCard "$work/chosen" "2030-13-02 03:04:00 motion:1 N1N"

"$TQ7CONF" &
app=$!
window=$(waitForMainWindow)
[ -n "$window" ] || fail "no main window"

openChooser() {
    sendKeys "$window" alt+f
    chooser=$(waitForWindow '^Choose the folder for time.txt$')
    [ -n "$chooser" ] || fail "Alt+F opened no chooser"
    xdotool windowfocus --sync "$chooser"
}
chooserGone() { [ -z "$(xdotool search --onlyvisible --name '^Choose the folder' 2>/dev/null)" ]; }

openChooser
xdotool key Escape
retry 100 "the chooser stays after Escape" chooserGone

# The toolkit's native chooser is GTK's here: Ctrl+L opens its location field.
openChooser
xdotool key --delay 30 ctrl+l
xdotool type --delay 20 "$work/chosen"
xdotool key Return
retry 100 "the chooser stays" chooserGone
writeExpectingAndQuit Success "$window" $app
[ ! -e time.txt ] || fail "written into the working directory"
line=$(tr -d '\r' < "$work/chosen/time.txt")
# Its file was read as at start: the month corrected, the rest kept.
[ "$line" = "2030-01-02 03:04:00 motion:1 N1N" ] || fail "the chosen folder's time.txt holds: $line"
echo "ok"
