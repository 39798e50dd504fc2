# Later starts that queue while the running instance is stopped (a suspend, or
# file-manager actions before the window has written) are all answered when it
# goes on, and the window lives on in the folder of one of them, where Write
# writes. Round after round, each with an instance of its own: its first
# hand-backs, from the folder checks' threads, come at once.
. "$TESTS_DIR/e2e/lib/common.sh"

for round in 1 2 3 4 5 6 7 8 9 10 11 12; do
    for card in a b c d e f; do makeCard "$work/$round $card" "2031-02-03 04:05:00 motion:1 N1N"; done
    retry 100 "the window of the round before stays" noWindowNamed '^Tessaran Q7 configurator'
    "$TQ7CONF" 2>"$work/first.err" &
    first=$!
    expectMainWindow
    kill -STOP $first
    starts=
    for card in a b c d e f; do
        timeout 20 "$TQ7CONF" "$work/$round $card" 2>"$work/$card.err" &
        starts="$starts $!"
    done
    retry 100 "round $round: the starts are not queued" handOversQueuedAtLeast $first 6
    kill -CONT $first
    for start in $starts; do
        code=0
        wait $start || code=$?
        [ "$code" = 0 ] || fail "round $round: a queued start exited $code: $(cat "$work"/?.err)"
    done
    kill -0 $first 2>/dev/null || { code=0; wait $first || code=$?; fail "round $round: the instance ended ($code): $(cat "$work/first.err")"; }
    retry 100 "round $round: the hand-overs are not over" handOversServed $first
    sendKeys "$window" alt+s
    expectDialog '^Success$' "round $round: no Success dialog"
    sendKeys "$dialog" Return
    retry 100 "round $round: the Success dialog stays" noSuccessDialog
    [ "$(ls "$work/$round "?/time.txt | wc -l)" = 6 ] || fail "round $round: time.txt lost from a card"
    [ ! -e time.txt ] || fail "round $round: Write went into the working directory"
    [ "$(find "$work/$round "? -name time.txt -newer "$work/first.err" | wc -l)" = 1 ] ||
        fail "round $round: Write went into none of the folders handed over, or more"
    sendKeys "$window" Escape
    expectExitZero $first
done
echo "ok"
