# Without a screen the program says so in one line and exits non-zero, without crashing.
. "$TESTS_DIR/e2e/lib/common.sh"

code=0
env -u DISPLAY "$TQ7CONF" 2>"$work/stderr" >"$work/stdout" || code=$?
[ "$code" -ne 0 ] || fail "exit code 0 without a display"
[ "$code" -lt 128 ] || fail "ended by a signal ($code)"
[ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "stderr: $(cat "$work/stderr")"
[ ! -s "$work/stdout" ] || fail "wrote to stdout"
cat "$work/stderr"

# The guard was released: a start with a screen runs.
"$TQ7CONF" &
app=$!
expectMainWindow "no window after the start without a display"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
