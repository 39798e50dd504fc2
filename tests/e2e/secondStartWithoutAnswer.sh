# A second start whose running instance never answers (here a process that only
# holds the guard) says so in one line and exits 1, showing nothing; when the
# guard comes free while a start waits, that start runs as the first instance.
. "$TESTS_DIR/e2e/lib/common.sh"

holdGuard
code=0
timeout 20 "$TQ7CONF" 2>"$work/stderr" || code=$?
[ "$code" = 1 ] || fail "exit code $code without an answer"
[ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "stderr: $(cat "$work/stderr")"
cat "$work/stderr"
[ -z "$(shownMainWindows)" ] || fail "a window is shown"

"$TQ7CONF" &
app=$!
sleep 1
kill -0 $app || fail "the start did not wait for the guard"
kill $guardHolder
wait $guardHolder 2>/dev/null || true
expectMainWindow "the start that got the guard shows no window"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
