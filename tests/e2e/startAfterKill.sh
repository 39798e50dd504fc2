# The guard goes with its process: after kill -9 of the first instance, the next start runs.
. "$TESTS_DIR/e2e/lib/common.sh"

"$TQ7CONF" &
first=$!
[ -n "$(waitForMainWindow)" ] || fail "no main window"
kill -9 $first
wait $first 2>/dev/null || true

"$TQ7CONF" &
next=$!
expectMainWindow "the start after kill -9 shows no window"
kill -0 $next || fail "the start after kill -9 did not keep running"
sendKeys "$window" Escape
expectExitZero $next
echo "ok"
