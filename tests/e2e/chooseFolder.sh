# Alt+F opens the folder chooser; the folder chosen there is taken as a hand-over
# takes one (its time.txt read and corrected), and the next Write lands there.
# Cancelling the chooser changes nothing.
. "$TESTS_DIR/e2e/lib/common.sh"

makeCard "$work/chosen" "2030-13-02 03:04:00 motion:1 N1N"

startWindow

openChooser() {
    sendKeys "$window" alt+f
    expectDialog '^Choose the folder for time.txt$' "Alt+F opened no chooser"
    xdotool windowfocus --sync "$dialog"
}
chooserGone() { noWindowNamed '^Choose the folder'; }

# GTK maps its dialog a moment before it takes keys: an Escape that came too
# early is pressed again, once the chooser has had 2 s to close.
escapeClosesChooser() {
    xdotool key Escape
    poll 20 chooserGone
}
openChooser
retry 5 "the chooser stays after Escape" escapeClosesChooser
retry 100 "the window has not taken the chooser's answer" chooserOver $app

openChooser
pickInGtkChooser "$work/chosen" '^Choose the folder'
writeExpectingAndQuit Success "$window" $app
[ ! -e time.txt ] || fail "written into the working directory"
line=$(tr -d '\r' < "$work/chosen/time.txt")
# Its file was read as at start: the month corrected, the rest kept.
[ "$line" = "2030-01-02 03:04:00 motion:1 N1N" ] || fail "the chosen folder's time.txt holds: $line"
echo "ok"
