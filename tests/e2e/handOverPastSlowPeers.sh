# Peers that hold the hand-over socket (300 that send nothing, one that sends
# a byte every 0.95 s, each connecting again when closed) neither slow the
# window down nor keep a real second start from handing its folder over in time:
# every typed digit and BackSpace is drawn within 100 ms throughout, and the
# window then works in the second start's folder.
. "$TESTS_DIR/e2e/lib/common.sh"

makeCard "$work/card" "2031-02-01 04:05:00 motion:1 N1N"  # day 1: one digit in its field

startWindow
first=$app
# Into the day's field, emptied: from here a digit and a BackSpace always change it,
# also after the hand-over fills it with "1".
sendKeys "$window" Tab Tab BackSpace BackSpace BackSpace

"$BUILD_DIR/tests/handOverPeers" "$XDG_RUNTIME_DIR/TQ7conf.socket" 300 8 >"$work/peers" &
peers=$!
"$BUILD_DIR/tests/typingLatency" "$window" 7 100 >"$work/typing" &
typing=$!
sleep 1

start=$(date +%s%N)
code=0
timeout 20 "$TQ7CONF" "$work/card" 2>"$work/second" || code=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "the second start exited with $code: $(cat "$work/second")"
[ "$elapsed" -lt 5000 ] || fail "the hand-over took $elapsed ms"
echo "hand-over past the peers: $elapsed ms"

code=0
wait $typing || code=$?
echo "typing: $(cat "$work/typing")"
[ "$code" = 0 ] || fail "the window answered typing late"
wait $peers || fail "the peers could not connect"
echo "peers: $(cat "$work/peers")"
closed=$(sed -n 's/^closed //p' "$work/peers")
[ "${closed:-0}" -ge 300 ] || fail "the instance closed only ${closed:-0} of the peers' connections"

writeWithKeyboard "$work/card"
[ ! -e time.txt ] || fail "Write went into the first folder"
sendKeys "$window" Escape
expectExitZero $first
echo "ok"
