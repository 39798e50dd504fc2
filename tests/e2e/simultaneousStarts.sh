# Ten starts at the same moment leave exactly one window; the nine others exit 0.
. "$TESTS_DIR/e2e/lib/common.sh"

pids=""
for i in 1 2 3 4 5 6 7 8 9 10; do
    "$TQ7CONF" &
    pids="$pids $!"
done
expectMainWindow
# A start hands over once the first window serves hand-overs, which takes its
# time on a loaded machine (and under the sanitizers): the nine end within 10 s.
runningCount() { n=0; for pid in $pids; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done; echo $n; }
oneRuns() { [ "$(runningCount)" -eq 1 ]; }
poll 100 oneRuns || true
sleep 0.2  # a second window, had one come up, is mapped by now
[ "$(shownMainWindows | wc -l)" -eq 1 ] || fail "$(shownMainWindows | wc -l) windows of class TQ7conf"

# Each of the nine hands over and ends; on a loaded machine that may take a while.
runningCount() { n=0; for pid in $pids; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done; echo $n; }
oneLeft() { [ "$(runningCount)" -le 1 ]; }
poll 100 oneLeft || true
running=""
for pid in $pids; do
    if kill -0 "$pid" 2>/dev/null; then
        running="$running $pid"
    else
        code=0
        wait "$pid" || code=$?
        [ "$code" = 0 ] || fail "a second instance exited with $code"
    fi
done
set -- $running
[ $# -eq 1 ] || fail "$# instances still running"
sendKeys "$window" Escape
expectExitZero "$1"
echo "ok"
