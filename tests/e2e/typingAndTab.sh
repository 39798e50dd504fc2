# Typing is limited to digits, 4 in Year and 2 elsewhere; Tab goes Year, Month, Day, Set now,
# Hour, Minute and Shift+Tab back; clicks on the options do not take the focus from the inputs.
. "$TESTS_DIR/e2e/lib/common.sh"

startWindow
xdotool windowfocus --sync "$window"
# The Year input has the focus at start; each field is selected whole, then typed over.
# Set now, between Day and Hour, is passed with one more Tab.
for text in 1 1x2x3 0 Tab 7 4; do
    if [ "$text" != Tab ]; then
        xdotool key --delay 20 ctrl+a
        xdotool type --delay 20 "$text"
    fi
    xdotool key --delay 20 Tab
done
# Shift+Tab from the first option walks back past Minute, Hour, Set now, Day and Month
# to Year, which keeps 4 digits of 98765; one Tab goes on to Month.
xdotool key --delay 20 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
xdotool key --delay 20 ctrl+a
xdotool type --delay 20 9x8765
xdotool key --delay 20 Tab
# Clicking a check button and picking a resolution leave the focus there: the next keys
# still go to Month.
xdotool mousemove --window "$window" 335 65 click 1
xdotool mousemove --window "$window" 150 90 click 1
sleep 0.3
xdotool key --delay 50 Down Return
sleep 0.3
xdotool key --delay 20 ctrl+a
xdotool type --delay 20 3
writeAndQuit "$window" $app
[ "$written" = "9876-03-01 07:04:00 motion:1 Y1Y" ] || fail "wrote '$written'"
echo "ok"
