# Out of file descriptors the program does not spin: a running instance that
# cannot accept a waiting hand-over idles (CPU ticks counted over 3 s) and takes
# it once descriptors are there again; a start under "ulimit -n 8" either idles
# the same way or ends at once with one line that says why.
. "$TESTS_DIR/e2e/lib/common.sh"

# CPU ticks (user and system) that process $1 spends in $2 seconds.
ticksIn() {
    before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep "$2"
    echo $(( $(awk '{ print $14 + $15 }' "/proc/$1/stat") - before ))
}
ticksPerSecond=$(getconf CLK_TCK)
mostTicks=$((ticksPerSecond / 10))  # 0.1 s of CPU in 3 s; spinning takes all 3

makeCard "$work/card" "2031-02-03 04:05:00 motion:1 N1N"
startWindow
first=$app
coverWithWindow  # the window comes up above it when it takes the folder
# The limit at the lowest free descriptor number: no new one can be had.
free=0
while [ -e "/proc/$first/fd/$free" ]; do free=$((free + 1)); done
prlimit --pid $first --nofile=$free: || fail "prlimit failed"
timeout 20 "$TQ7CONF" "$work/card" &
second=$!
sleep 0.3
ticks=$(ticksIn $first 3)
echo "out of descriptors, a hand-over waiting: $ticks ticks in 3 s"
[ "$ticks" -le $mostTicks ] || fail "the instance spins: $ticks ticks in 3 s"
prlimit --pid $first --nofile=1024: || fail "prlimit failed"
expectExitZero $second
retry 50 "the window did not come up with the folder handed over" hasFocus "$window"
writeWithKeyboard "$work/card"
[ ! -e time.txt ] || fail "Write went into the first folder"
kill $cover
sendKeys "$window" Escape
expectExitZero $first

sh -c 'ulimit -n 8 && exec "$1"' sh "$TQ7CONF" 2>"$work/stderr" &
small=$!
sleep 2
if kill -0 $small 2>/dev/null; then
    ticks=$(ticksIn $small 3)
    echo "under ulimit -n 8, running: $ticks ticks in 3 s"
    [ "$ticks" -le $mostTicks ] || fail "under ulimit -n 8 the window spins: $ticks ticks in 3 s"
    kill $small
else
    code=0
    wait $small || code=$?
    echo "under ulimit -n 8: exit code $code, $(cat "$work/stderr")"
    [ "$code" = 1 ] || fail "under ulimit -n 8 the start exited with $code"
    # The descriptors run out at the window's library (where the build makes one),
    # the display's connection or the toolkit's lock, as the other descriptors of
    # the moment leave them. (The toolkit may say before that that it could not
    # open the input method.)
    tail -n 1 "$work/stderr" | grep -Eq "^tq7conf: cannot (load the window's library: .*|set up the toolkit's lock|open the display: DISPLAY=[^:]*:[0-9.]*): Too many open files$" ||
        fail "stderr: $(cat "$work/stderr")"
fi
echo "ok"
