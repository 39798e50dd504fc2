#!/bin/sh
# Eject against the real udisks2: the case ejectCase.sh in a card guest
# (tests/card/runGuest.sh) with five USB cards (one for the window's Eject) and one in a built-in reader. Fails, saying why, when the
# guest cannot run here.
set -eu
: "${BUILD_DIR:?the build tree}"
here=$(cd "$(dirname "$0")" && pwd)
work=$BUILD_DIR/card/runs-eject
rm -rf "$work"
mkdir -p "$work"
status=0
sh "$here/../card/runGuest.sh" "$work" "$here/ejectCase.sh" usb:card:64 usb:busy:64 usb:denied:64 usb:user:64 usb:window:64 virtio:builtin:64 \
    >"$work/run.out" 2>&1 || status=$?
cat "$work/case.log" 2>/dev/null || true
cat "$work/run.out"
[ $status != 125 ] || echo "FAIL: the guest could not run the case (see above); it needs QEMU, Debian's kernel package and udisks2"
exit $status
