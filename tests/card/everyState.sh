#!/bin/sh
# Every state the card passes through during a Write: the guest records the
# card's writes on each setup (states/recordWrites.sh), and here each log is
# replayed write by write onto the card as it was before, each state read
# without Linux's drivers and after fsck's repair (states/checkState.sh). Any
# state where time.txt holds neither the whole old line nor the whole new one
# fails the test. TQ7CONF may name another writer to examine.
set -eu
: "${BUILD_DIR:?the build tree}" "${TQ7CONF:?the program under test}"
here=$(cd "$(dirname "$0")" && pwd)
work=$BUILD_DIR/card/states
rm -rf "$work"
mkdir -p "$work"
case=$here/states/recordWrites.sh
status=0
# shellcheck disable=SC2046  # one disk per word
sh "$here/runGuest.sh" "$work" "$case" $(sed -n 's/^# guest disks: //p' "$case") >"$work/guest.out" 2>&1 || status=$?
cat "$work/case.log" "$work/guest.out" 2>/dev/null || true
[ $status = 0 ] || { echo "FAIL: the recording guest ended with $status"; exit 1; }

failed=0
while read -r setup fs; do
    report=$work/$setup.states
    : >"$report"
    result=0
    summary=$("$BUILD_DIR/card/logReplay" "$work/copies/log-$setup.img" "$work/copies/base-$setup.img" start \
        "sh $here/states/checkState.sh $fs $work/copies/base-$setup.img $work/old $work/$setup.new $report") || result=$?
    fscked=$(grep -c ', fsck:' "$report" || true)
    if [ $result = 0 ]; then
        echo "ok: $setup: $summary ($fscked where fsck found something to repair, time.txt kept)"
    else
        echo "FAIL: $setup: ${summary:-the log could not be replayed}"
        grep -E 'BAD' "$report" | head -n 5
        failed=$((failed + 1))
    fi
    rm -f "$work/copies/base-$setup.img"* "$work/copies/log-$setup.img"
done <"$work/setups"
[ $failed = 0 ]
