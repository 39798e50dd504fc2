# Escape, with the focus in an input, ends the program with 0 and writes nothing.
. "$TESTS_DIR/e2e/lib/common.sh"

startWindow
sendKeys "$window" 1 Escape
expectExitZero $app
[ ! -e time.txt ] || fail "time.txt was written"
echo "ok"
