# Without a screen the program says so in one line and exits non-zero, without
# crashing; a screen that goes away under the window ends it with one line and
# exit code 1, and the next start finds the guard free.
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

"$TQ7CONF" 2>"$work/stderr" &
app=$!
expectMainWindow "no window for the screen to go away under"
kill "$xvfbPid"
retry 100 "the window's process stays without its screen" processEnded $app
code=0
wait $app || code=$?
[ "$code" = 1 ] || fail "exit code $code when the screen went away: $(cat "$work/stderr")"
[ "$(wc -l < "$work/stderr")" -eq 1 ] && grep -q 'connection to the display was lost' "$work/stderr" ||
    fail "stderr when the screen went away: $(cat "$work/stderr")"
cat "$work/stderr"
# Without DISPLAY: the screen's number is free now, and another test's server may take it.
code=0
env -u DISPLAY timeout 20 "$TQ7CONF" 2>"$work/stderr" || code=$?
grep -q 'cannot open the display' "$work/stderr" || fail "the start after the screen went away: exit $code, $(cat "$work/stderr")"
echo "ok"
