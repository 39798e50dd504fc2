# The window's close box while the folder chooser is open ends the chooser and
# the program, exit code 0; under a window manager,
# which closes the window at Alt+F4.
. "$TESTS_DIR/e2e/lib/common.sh"

command -v zenity >/dev/null || { echo "SKIP: the chooser beside the window needs zenity"; exit 77; }
startWindowManager
"$TQ7CONF" &
app=$!
expectMainWindow
xdotool windowactivate --sync "$window" key alt+f
expectDialog '^Choose the folder for time.txt$' "Alt+F opened no chooser"
chooser=$(pgrep -P $app -x zenity) || fail "no zenity of the window's"
xdotool windowactivate --sync "$window" key alt+F4
retry 100 "the program stays after its window's close box" processEnded $app
code=0
wait $app || code=$?
[ "$code" = 0 ] || fail "exit code $code after the close box"
retry 50 "the chooser stays" processEnded "$chooser"
echo "ok"
