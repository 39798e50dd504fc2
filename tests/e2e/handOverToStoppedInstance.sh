# A running instance that is stopped past a second start's wait: the second start
# says in one line that it got no answer and exits 1, another one is killed while
# it waits, and when the instance goes on it stays in its own folder, where Write
# then writes; a later hand-over works again.
. "$TESTS_DIR/e2e/lib/common.sh"

# Read as at start, the card's month is corrected: only a window that took it writes 01.
makeCard "$work/card" "2031-13-03 04:05:00 motion:1 N1N"
makeCard "$work/other card" "2032-03-04 05:06:00 motion:0 Y0N"

"$TQ7CONF" 2>"$work/first.err" &
first=$!
expectMainWindow
kill -STOP $first || fail "the instance is gone: $(cat "$work/first.err")"

code=0
timeout 20 "$TQ7CONF" "$work/card" 2>"$work/stderr" || code=$?
[ "$code" = 1 ] || fail "the second start exited with $code while the instance was stopped" \
    "(instance: $(ps -o stat= -p $first || echo gone); it said: $(cat "$work/first.err"))"
[ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "stderr: $(cat "$work/stderr")"
grep -q 'did not answer' "$work/stderr" || fail "stderr: $(cat "$work/stderr")"
"$TQ7CONF" "$work/other card" 2>/dev/null &
gaveUp=$!
retry 100 "the start that gives up is not queued" handOversQueuedAtLeast $first 2  # behind the one that did
kill -KILL $gaveUp
wait $gaveUp 2>/dev/null || true

kill -CONT $first
retry 100 "the instance does not serve what queued meanwhile" handOversServed $first
[ ! -e time.txt ] || fail "a time.txt in the working directory before Write"
xdotool windowfocus --sync "$window"
writeWithKeyboard .  # fails when Write went into the folder of a start that had given up

# The window takes the folder once it has read the later start's acknowledgement,
# which may be after that start exited; it then comes up with the keyboard.
coverWithWindow
timeout 20 "$TQ7CONF" "$work/card" || fail "a hand-over after the stop failed"
retry 50 "the window did not come up for the hand-over after the stop" hasFocus "$window"
writeWithKeyboard "$work/card"
[ "$written" = "2031-01-03 04:05:00 motion:1 N1N" ] || fail "the hand-over after the stop did not reach the window: $written"
kill $cover
sendKeys "$window" Escape
expectExitZero $first
echo "ok"
