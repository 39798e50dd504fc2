#!/bin/sh
# Every state the card passes through during a Write: the guest records the
# card's writes on each setup (states/recordWrites.sh), and here each log is
# replayed write by write onto the card as it was before, each state read
# without Linux's drivers and after fsck's repair (states/checkState.sh), three
# setups at a time. Any state where time.txt holds neither the whole old line
# nor the whole new one fails the test. TQ7CONF may name another writer to
# examine.
set -eu
: "${BUILD_DIR:?the build tree}" "${TQ7CONF:?the program under test}"
here=$(cd "$(dirname "$0")" && pwd)
work=$BUILD_DIR/card/states

# everyState.sh replay SETUP FS: one setup's log, its verdict in SETUP.result.
if [ "${1:-}" = replay ]; then
    setup=$2 fs=$3
    report=$work/$setup.states
    : >"$report"
    result=0
    summary=$("$BUILD_DIR/card/logReplay" "$work/copies/log-$setup.img" "$work/copies/base-$setup.img" start \
        "sh $here/states/checkState.sh $fs $work/copies/base-$setup.img $work/$setup.old $work/$setup.new $report") || result=$?
    fscked=$(grep -c ', fsck:' "$report" || true)
    if [ $result = 0 ]; then
        echo "ok: $setup: $summary ($fscked where fsck found something to repair, time.txt kept)"
    else
        echo "FAIL: $setup: ${summary:-the log could not be replayed}"
        grep -E 'BAD' "$report" | head -n 5
    fi >"$work/$setup.result"
    rm -f "$work/copies/base-$setup.img"* "$work/copies/log-$setup.img"
    exit 0
fi

rm -rf "$work"
mkdir -p "$work"
case=$here/states/recordWrites.sh
status=0
# shellcheck disable=SC2046  # one disk per word
CARD_TIMEOUT=${CARD_TIMEOUT:-1800} sh "$here/runGuest.sh" "$work" "$case" $(sed -n 's/^# guest disks: //p' "$case") \
    >"$work/guest.out" 2>&1 || status=$?
cat "$work/case.log" "$work/guest.out" 2>/dev/null || true
[ $status = 0 ] || { echo "FAIL: the recording guest ended with $status"; exit 1; }

xargs -n 2 -P 3 sh "$0" replay <"$work/setups"
failed=0
while read -r setup fs; do
    cat "$work/$setup.result"
    grep -q '^ok:' "$work/$setup.result" || failed=$((failed + 1))
done <"$work/setups"
echo "states: $(cat "$work"/*.states | grep -c '^state') examined, $(cat "$work"/*.states | grep -c ' BAD$') bad"
[ $failed = 0 ]
