#!/bin/sh
# The card test: tq7conf writing to FAT32 and exFAT cards on Debian's own
# kernel, each case file of cases/ in a guest of its own, the guests booted
# side by side. A case's line "# guest disks: DISK..." names its disks as
# runGuest.sh takes them (one virtio card otherwise). Fails, saying why, when
# the guests cannot run here.
set -eu
: "${BUILD_DIR:?the build tree}" "${TQ7CONF:?the program under test}"
here=$(cd "$(dirname "$0")" && pwd)
runs=$BUILD_DIR/card/runs
rm -rf "$runs"
mkdir -p "$runs"

pids=""
for case in "$here"/cases/*.sh; do
    name=$(basename "$case" .sh)
    disks=$(sed -n 's/^# guest disks: //p' "$case")
    # shellcheck disable=SC2086  # one disk per word
    sh "$here/runGuest.sh" "$runs/$name" "$case" ${disks:-virtio:card:64} >"$runs/$name.out" 2>&1 &
    pids="$pids $!:$name"
done

failed=0
for entry in $pids; do
    status=0
    wait "${entry%%:*}" || status=$?
    name=${entry#*:}
    echo "== $name (exit $status)"
    cat "$runs/$name/case.log" 2>/dev/null || true
    cat "$runs/$name.out"
    if [ $status = 125 ]; then
        echo "FAIL: $name: the guest could not run the case (see above); the card test needs QEMU and Debian's kernel package"
    fi
    [ $status = 0 ] || failed=$((failed + 1))
done
echo "cards: $(cat "$runs"/*/case.log 2>/dev/null | grep -c '^ok:') checks passed, $(cat "$runs"/*/case.log 2>/dev/null | grep -c '^FAIL:') failed"
[ $failed = 0 ]
