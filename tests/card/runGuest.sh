#!/bin/sh
# Boots a QEMU guest on Debian's own kernel with a list of card disks and runs
# one case script in it, for the file systems this machine's kernel lacks
# (vfat, exfat, device-mapper).
#
#   runGuest.sh WORK CASE DISK...
#
# WORK   a folder on the host for this boot (created; reused files are replaced).
#        The guest sees it, read-write, as /mnt/work.
# CASE   a sh script, run in the guest as root, in the host's root file system
#        shared read-only (the build tree, tq7conf, Xvfb, xdotool, mkfs and
#        mtools are all there), with a tmpfs on /tmp, /run, /mnt, /media,
#        /home, /root, /var/tmp and /var/lib/xkb. It starts in /tmp and should
#        source $CARD_LIB, tests/card/lib/guest.sh (cardDevice, cardCopy,
#        startScreen ...). The source tree, BUILD_DIR and the case's folder are
#        bound back over the tmpfs where they lie in one of those folders.
# DISK   virtio:NAME:MB  a virtio disk, as a card reader inside a laptop, or
#        usb:NAME:MB     a removable USB disk (usb-storage, removable=on).
#        Backed by WORK/NAME.img with cache=none, so what the guest has
#        written is in the file; a file already there is used as it is, else
#        an empty one of MB MiB is made. In the guest, `cardDevice NAME` gives
#        its /dev node.
#
# Environment: BUILD_DIR (required) holds the cached kernel and the helper
# ($BUILD_DIR/card/); TQ7CONF, TESTS_DIR, BUILD_DIR and the variables named in
# GUEST_ENV are passed to the case; CARD_TIMEOUT bounds the boot (s, 300).
#
# The case's output is WORK/case.log, the guest's console WORK/console.log.
# Exit status: the case's, or 125 when the guest could not run the case (the
# reason goes to stderr). KVM is used when /dev/kvm opens and the processor
# has virtualisation, TCG otherwise.
set -eu

[ $# -ge 2 ] || { echo "usage: runGuest.sh WORK CASE DISK..." >&2; exit 2; }
work=$1
case=$2
shift 2
: "${BUILD_DIR:?the build tree}"
here=$(cd "$(dirname "$0")" && pwd)
cache=$BUILD_DIR/card
cardHost=${CARD_HOST:-$cache/cardHost}

cannotRun() {
    echo "runGuest: the guest cannot run: $*" >&2
    exit 125
}

[ -x "$cardHost" ] || cannotRun "no helper $cardHost (build the tests)"
command -v qemu-system-x86_64 >/dev/null || cannotRun "no qemu-system-x86_64 (scripts/setup-debian test)"
[ -x /bin/busybox ] && file -L /bin/busybox | grep -q 'statically linked' ||
    cannotRun "/bin/busybox is not busybox-static (scripts/setup-debian test)"

# Debian's kernel package that linux-image-amd64 points at, unpacked once, never installed.
mkdir -p "$cache"
kernelTree=$cache/kernel
(
    flock 9
    [ -f "$kernelTree/ready" ] && exit 0
    package=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-6/ {print $2; exit}')
    [ -n "$package" ] || { echo "no linux-image-6.*-amd64 in the package lists" >&2; exit 1; }
    rm -rf "$kernelTree" "$cache"/linux-image-*.deb
    (cd "$cache" && apt-get -qq -o APT::Sandbox::User=root download "$package") >&2 || exit 1
    dpkg-deb -x "$cache/$package"_*.deb "$kernelTree" && touch "$kernelTree/ready"
) 9>"$cache/kernel.lock" || cannotRun "could not download and unpack Debian's kernel"
kernel=$(ls "$kernelTree"/boot/vmlinuz-* | head -n 1)
# Debian 12's kernel package keeps its modules in lib/modules, Debian 13's in usr/lib/modules.
modules=$(ls -d "$kernelTree"/usr/lib/modules/* "$kernelTree"/lib/modules/* 2>/dev/null | head -n 1)
[ -n "$modules" ] || cannotRun "no modules folder in $(basename "$kernelTree"), neither lib/modules nor usr/lib/modules"

rm -rf "$work/initramfs" "$work/copies" "$work/status" "$work/case.log" "$work/console.log"
mkdir -p "$work/initramfs/bin" "$work/initramfs/modules"

# The drivers the cases need, each after the modules it depends on.
# Debian 13's are xz-compressed, which busybox's insmod does not read: they are
# unpacked into the initramfs.
find "$modules" -name '*.ko' -o -name '*.ko.xz' >"$work/allModules"
loaded=" "
moduleFile() {  # a module's name, with - or _ alike
    grep -E "/$(echo "$1" | sed 's/[-_]/[-_]/g')\\.ko(\\.xz)?\$" "$work/allModules" | head -n 1
}
moduleBytes() {
    case $1 in
        *.xz) busybox xzcat "$1" ;;
        *) cat "$1" ;;
    esac
}
# Built into the kernel (Debian 13's virtio_pci): nothing to load.
builtIn() {
    grep -qE "/$(echo "$1" | sed 's/[-_]/[-_]/g')\\.ko\$" "$modules/modules.builtin" 2>/dev/null
}
addModule() {
    case "$loaded" in *" $1 "*) return ;; esac
    builtIn "$1" && return
    [ -n "$(moduleFile "$1")" ] || cannotRun "no module $1 in $modules"
    file=$(moduleFile "$1")
    for dependency in $(moduleBytes "$file" | tr '\0' '\n' | sed -n 's/^depends=//p' | tr , ' '); do
        addModule "$(echo "$dependency" | tr - _)"
    done
    loaded="$loaded$1 "
    file=$(moduleFile "$1")
    name=$(basename "$file" .xz)
    moduleBytes "$file" >"$work/initramfs/modules/$name"
    echo "$name" >>"$work/initramfs/modules.list"
}
for module in virtio_pci virtio_blk 9pnet_virtio 9p vfat exfat nls_cp437 nls_ascii nls_utf8 nls_iso8859_1 \
    dm_mod dm_flakey dm_log_writes loop xhci_pci usb_storage sd_mod; do
    addModule $module
done
rm "$work/allModules"
cp /bin/busybox "$work/initramfs/bin/busybox"
cp "$here/guestInit.sh" "$work/initramfs/init"
chmod 755 "$work/initramfs/init"
(cd "$work/initramfs" && find . | busybox cpio -o -H newc 2>/dev/null) >"$work/initramfs.cpio"
rm -rf "$work/initramfs"

# What the case gets from the host's environment.
quoted() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
caseFile=$(cd "$(dirname "$case")" && pwd)/$(basename "$case")
{
    echo "export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8"
    echo "export CARD_CASE=$(quoted "$caseFile") CARD_WORK=/mnt/work CARD_LIB=$(quoted "$here/lib/guest.sh")"
    for name in TQ7CONF TESTS_DIR BUILD_DIR ${GUEST_ENV:-}; do
        if eval "[ -n \"\${$name+set}\" ]"; then
            eval "value=\$$name"
            echo "export $name=$(quoted "$value")"
        fi
    done
} >"$work/guest.env"
# The trees that the guest binds back where it puts a tmpfs.
printf '%s\n' "$(cd "$here/../.." && pwd)" "$(cd "$BUILD_DIR" && pwd)" "$(dirname "$caseFile")" >"$work/trees"

# The disks, in the order given.
diskArguments=$work/diskArguments
: >"$diskArguments"
usb=""
for disk in "$@"; do
    kind=${disk%%:*}
    rest=${disk#*:}
    name=${rest%%:*}
    size=${rest#*:}
    case "$name" in "" | *[!A-Za-z0-9_-]*) echo "runGuest: bad disk name in $disk" >&2; exit 2 ;; esac
    [ -f "$work/$name.img" ] || truncate -s "${size}M" "$work/$name.img"
    echo "-drive file=$work/$name.img,format=raw,if=none,id=$name,cache=none" >>"$diskArguments"
    case "$kind" in
    virtio) echo "-device virtio-blk-pci,drive=$name,serial=$name" >>"$diskArguments" ;;
    usb)
        [ -n "$usb" ] || echo "-device qemu-xhci,id=usb" >>"$diskArguments"
        usb=yes
        echo "-device usb-storage,bus=usb.0,drive=$name,removable=on,serial=$name" >>"$diskArguments"
        ;;
    *) echo "runGuest: a disk is virtio:NAME:MB or usb:NAME:MB, not $disk" >&2; exit 2 ;;
    esac
done

# KVM where it opens and the processor has virtualisation (a /dev/kvm without
# it, as in some virtual machines, hangs the guest); TCG otherwise, slower but
# the same machine.
accel="-accel tcg"
if [ -r /dev/kvm ] && [ -w /dev/kvm ] && grep -qwE 'vmx|svm' /proc/cpuinfo; then
    accel="-accel kvm $accel"
fi

status=0
# shellcheck disable=SC2046  # one argument per word: paths hold no spaces here
timeout -k 10 "${CARD_TIMEOUT:-300}" "$cardHost" "$work" -- qemu-system-x86_64 $accel \
    -m 768 -smp 1 -nodefaults -no-user-config -display none -no-reboot \
    -kernel "$kernel" -initrd "$work/initramfs.cpio" \
    -append "console=ttyS0 panic=-1 loglevel=4" \
    -qmp "unix:$work/qmp.sock" \
    -serial "file:$work/console.log" \
    -chardev "socket,id=control,path=$work/control.sock" -serial chardev:control \
    -fsdev local,id=hostroot,path=/,security_model=none,readonly=on,multidevs=remap \
    -device virtio-9p-pci,fsdev=hostroot,mount_tag=hostroot \
    -fsdev "local,id=work,path=$work,security_model=none" \
    -device virtio-9p-pci,fsdev=work,mount_tag=work \
    $(cat "$diskArguments") >"$work/qemu.log" 2>&1 || status=$?

if [ ! -f "$work/status" ]; then
    [ $status != 124 ] || echo "runGuest: the guest did not end within ${CARD_TIMEOUT:-300} s" >&2
    echo "runGuest: QEMU (exit $status):" >&2
    tail -n 20 "$work/qemu.log" >&2 || true
    # A kernel that reported blocked tasks: from the first report on.
    if grep -qE 'Show Blocked State|blocked for more than' "$work/console.log" 2>/dev/null; then
        echo "runGuest: the guest's console, from its first report of blocked tasks:" >&2
        sed -n '/Show Blocked State\|blocked for more than/,$p' "$work/console.log" | head -n 300 >&2
    else
        echo "runGuest: the guest's console, last lines:" >&2
        tail -n 30 "$work/console.log" >&2 || true
    fi
    cannotRun "the case did not run to its end"
fi
exit "$(cat "$work/status")"
