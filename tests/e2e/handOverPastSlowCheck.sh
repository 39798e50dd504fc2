# A handed-over folder is checked beside the window: with the instance's first
# look at the folder in each thread held back by strace (3 s, as a slow card or
# network mount answers), every typed digit and BackSpace is still drawn within
# 100 ms, the second start's folder is taken and written, and a folder gone by
# the time the check looks is refused. A check that outlasts its connection's
# deadline (6 s) leaves the later start without an answer, lets other hand-overs
# through meanwhile, also with sixteen such checks at once, and its late report
# harms nothing.
. "$TESTS_DIR/e2e/lib/common.sh"

skipWithoutStrace
makeCard "$work/slow" "2031-02-01 04:05:00 motion:1 N1N"  # day 1: one digit in its field
makeCard "$work/other" "2032-03-01 05:06:00 motion:0 Y1N"
makeCard "$work/last" "2033-04-01 06:07:00 motion:1 Y0N"
mkdir "$work/gone" "$work/hung"

# Starts the window with the first stat of each path given in each thread held back $1 microseconds.
startHoldingStats() {
    delay=$1
    shift
    paths=
    for path in "$@"; do paths="$paths -P $path"; done
    # shellcheck disable=SC2086
    strace -f -o /dev/null $paths -e trace=newfstatat,statx,stat \
        -e inject=newfstatat,statx,stat:delay_enter=$delay:when=1 "$TQ7CONF" &
    tracer=$!
    expectMainWindow
    # Into the day's field, emptied: from here a digit and a BackSpace always change it.
    sendKeys "$window" Tab Tab BackSpace BackSpace BackSpace
}
# Times "$TQ7CONF $1" into $elapsed (ms), its exit code into $code and its errors into $work/second.
handOver() {
    start=$(date +%s%N)
    code=0
    timeout 20 "$TQ7CONF" "$1" 2>"$work/second" || code=$?
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
}
typingFor() {
    "$BUILD_DIR/tests/typingLatency" "$window" "$1" 100 >"$work/typing" &
    typing=$!
}
typedInTime() {
    code=0
    wait $typing || code=$?
    echo "typing ($1): $(cat "$work/typing")"
    [ "$code" = 0 ] || fail "the window answered typing late $1"
}

startHoldingStats 3000000 "$work/slow" "$work/gone"
typingFor 6
sleep 1
handOver "$work/slow"
echo "hand-over of the slow folder: $elapsed ms"
[ "$code" = 0 ] || fail "the slow folder's hand-over exited with $code: $(cat "$work/second")"
[ "$elapsed" -ge 2900 ] || fail "the hand-over took $elapsed ms: the check was not held back"
typedInTime "while the folder was checked"

# A folder removed while the check waits: the check finds none there.
"$TQ7CONF" "$work/gone" 2>"$work/gone.err" &
goneStart=$!
sleep 1.5
rmdir "$work/gone"
code=0
wait $goneStart || code=$?
[ "$code" = 1 ] && grep -q 'did not take the folder' "$work/gone.err" ||
    fail "a folder gone by the check: exit $code, $(cat "$work/gone.err")"

retry 100 "the slow folder's hand-over is not over" handOversServed "$(pgrep -P $tracer -x tq7conf)"
writeWhenAllowed "$window" "$work/slow"  # the read of its file is held back as well
[ "$written" = "2031-02-01 04:05:00 motion:1 N1N" ] || fail "the slow folder holds '$written'"
sendKeys "$window" Escape
expectExitZero $tracer

startHoldingStats 6000000 "$work/hung"
typingFor 8
sleep 0.5
hung=
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do
    timeout 20 "$TQ7CONF" "$work/hung" 2>"$work/hung$i.err" &
    hung="$hung $!"
done
sleep 1
handOver "$work/other"
echo "hand-over beside a hung check: $elapsed ms"
[ "$code" = 0 ] || fail "a hand-over beside a hung check exited with $code: $(cat "$work/second")"
[ "$elapsed" -lt 2000 ] || fail "a hand-over beside a hung check took $elapsed ms"
i=0
for start in $hung; do
    i=$((i + 1))
    code=0
    wait $start || code=$?
    [ "$code" = 1 ] && grep -q 'did not answer' "$work/hung$i.err" ||
        fail "a hung folder's start: exit $code, $(cat "$work/hung$i.err")"
done
typedInTime "while a check hung"

sleep 6  # the hung checks report, past their connections' deadlines
handOver "$work/last"
[ "$code" = 0 ] || fail "a hand-over after the late reports exited with $code: $(cat "$work/second")"
retry 100 "the last hand-over is not over" handOversServed "$(pgrep -P $tracer -x tq7conf)"
writeWhenAllowed "$window" "$work/last"
[ "$written" = "2033-04-01 06:07:00 motion:1 Y0N" ] || fail "the last folder holds '$written'"
[ "$(tr -d '\r' < "$work/other/time.txt")" = "2032-03-01 05:06:00 motion:0 Y1N" ] || fail "the folder before was written"
sendKeys "$window" Escape
expectExitZero $tracer
echo "ok"
