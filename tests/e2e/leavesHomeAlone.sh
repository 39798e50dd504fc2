# A start, with the focus moved through the form and the window closed, writes nothing
# into the home folder: the toolkit's preference files there are neither read nor made.
. "$TESTS_DIR/e2e/lib/common.sh"

export HOME="$work/home"
mkdir "$HOME"
startWindow
# Focus moves and a pointer over the window make the toolkit ask for its options.
xdotool mousemove --window "$window" 20 20
sendKeys "$window" Tab Tab Escape
expectExitZero $app
left=$(find "$HOME" -mindepth 1)
[ -z "$left" ] || fail "the home folder gained: $left"
echo "ok"
