# Two later starts that queue while the running instance is stopped (a suspend, or
# two file-manager actions before the window has written) are both answered when
# it goes on, and the window lives on in the folder of one of them, where Write
# writes. Round after round, each with an instance of its own: its first
# hand-backs from the folder checks' threads come at once.
. "$TESTS_DIR/e2e/lib/common.sh"

for round in 1 2 3 4 5 6 7 8 9 10 11 12; do
    makeCard "$work/$round a" "2031-02-03 04:05:00 motion:1 N1N"
    makeCard "$work/$round b" "2031-02-03 04:05:00 motion:1 N1N"
    retry 100 "the window of the round before stays" noWindowNamed '^Tessaran Q7 configurator'
    "$TQ7CONF" 2>"$work/first.err" &
    first=$!
    expectMainWindow
    kill -STOP $first
    timeout 20 "$TQ7CONF" "$work/$round a" 2>"$work/a.err" &
    startA=$!
    timeout 20 "$TQ7CONF" "$work/$round b" 2>"$work/b.err" &
    startB=$!
    retry 100 "round $round: the two starts are not queued" handOversQueuedAtLeast $first 2
    kill -CONT $first
    for start in $startA $startB; do
        code=0
        wait $start || code=$?
        [ "$code" = 0 ] || fail "round $round: a queued start exited $code: $(cat "$work/a.err" "$work/b.err")"
    done
    kill -0 $first 2>/dev/null || { code=0; wait $first || code=$?; fail "round $round: the instance ended ($code): $(cat "$work/first.err")"; }
    retry 100 "round $round: the hand-overs are not over" handOversServed $first
    sendKeys "$window" alt+s
    expectDialog '^Success$' "round $round: no Success dialog"
    sendKeys "$dialog" Return
    retry 100 "round $round: the Success dialog stays" noSuccessDialog
    written=$(ls "$work/$round a/time.txt" "$work/$round b/time.txt" 2>/dev/null | wc -l)
    [ "$written" = 2 ] || fail "round $round: time.txt lost from a card"
    [ ! -e time.txt ] || fail "round $round: Write went into the working directory"
    [ -n "$(find "$work/$round a" "$work/$round b" -name time.txt -newer "$work/first.err")" ] ||
        fail "round $round: Write went into neither folder handed over"
    sendKeys "$window" Escape
    expectExitZero $first
done
echo "ok"
