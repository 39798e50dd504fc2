# Escape during a Write (its syncs held back 3 s each by strace) keeps the window on
# the screen, shows the outcome, and only then ends the program with 0.
. "$TESTS_DIR/e2e/lib/common.sh"

skipWithoutStrace
strace -f -o /dev/null -e trace=fsync,fdatasync -e inject=fsync,fdatasync:delay_exit=3000000 "$TQ7CONF" &
tracer=$!
expectMainWindow
sendKeys "$window" alt+s
sleep 0.5
sendKeys "$window" Escape
sleep 0.5
isViewable "$window" || fail "the window left the screen while its Write ran"
expectDialog '^Success$' "no Success after Escape during the Write"
processEnded $tracer && fail "the program ended before its outcome was closed"
sendKeys "$dialog" Return
expectExitZero $tracer
[ -s time.txt ] || fail "time.txt is empty"
echo "ok"
