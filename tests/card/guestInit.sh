#!/bin/busybox sh
# The guest's first process (the initramfs's /init): loads the drivers listed
# in /modules, then runs the case in the host's root, shared read-only over 9p,
# with tmpfs wherever a program writes. The host's work folder (images' copies,
# the case's output) is /mnt/work. Writes the case's exit status to
# /mnt/work/status and powers off.
/bin/busybox mkdir -p /usr/bin /sbin /usr/sbin /proc /sys /dev /tmp /newroot
/bin/busybox --install -s
export PATH=/bin:/sbin:/usr/bin:/usr/sbin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev

say() { echo "guest: $*" >/dev/ttyS0; }

off() {
    # A case that found a file system stuck in the kernel leaves it mounted,
    # and sync would wait on it for good: it is given 10 s.
    sync &
    tenths=100
    while [ $tenths -gt 0 ] && [ -n "$(sed -n 's/^[0-9]* (.*) [^Z] .*/x/p' /proc/$!/stat 2>/dev/null)" ]; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    poweroff -f -n
    reboot -f -n  # the host runs with -no-reboot: either ends the machine
}

while read -r module; do
    insmod "/modules/$module" || say "cannot load $module"
done </modules.list

# 9p over virtio: the devices come as the PCI driver binds, shortly after its load.
mountShare() {  # tag folder options
    tries=50
    until mount -t 9p -o "trans=virtio,version=9p2000.L,msize=512000,$3" "$1" "$2" 2>/tmp/mount.err; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || { say "cannot mount the share $1: $(cat /tmp/mount.err)"; off; }
        sleep 0.1
    done
}

# The host's root does not change while the guest runs: the guest may cache it.
mountShare hostroot /newroot ro,cache=loose
r=/newroot
mount -t proc proc $r/proc
mount -t sysfs sys $r/sys
mount -t devtmpfs dev $r/dev
writable="/tmp /run /mnt /media /home /root /var/tmp /var/lib/xkb"
# The tmpfs hides what the host keeps there, and the trees of the test may lie
# in one of those folders (a clone in /tmp): a view of each is kept to bind back.
for folder in $writable; do
    mkdir -p "/keep$folder"
    mount --bind "$r$folder" "/keep$folder" || say "no view of $folder"
done
for folder in $writable; do
    mount -t tmpfs -o mode=755 tmpfs "$r$folder" || say "no tmpfs on $folder"
done
chmod 1777 $r/tmp $r/var/tmp
mkdir $r/mnt/work
mountShare work $r/mnt/work rw
# The host's folders that the case needs (the source tree, the build tree), one a line.
while read -r tree; do
    for folder in $writable; do
        case "$tree/" in
        "$folder"/*)
            mkdir -p "$r$tree"
            mount --bind "/keep$tree" "$r$tree" || say "cannot show $tree"
            ;;
        esac
    done
done <$r/mnt/work/trees

# The second serial port is the line to the host: no echo, no line editing.
stty -F /dev/ttyS1 raw -echo 115200

status=125
if [ -r $r/mnt/work/guest.env ]; then
    chroot $r /bin/sh -c '. /mnt/work/guest.env && cd /tmp && exec /bin/sh "$CARD_CASE"' \
        >$r/mnt/work/case.log 2>&1 </dev/null
    status=$?
else
    say "no guest.env in the work folder"
fi
echo $status >$r/mnt/work/status
umount $r/mnt/work
off
