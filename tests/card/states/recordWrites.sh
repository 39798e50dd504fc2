# Records what the card receives during one --now on each setup: the card,
# freshly made and holding the old line, is copied (base-SETUP), then mounted
# through device-mapper's log-writes target, which records every write on the
# second disk; the marks "start" and "done" enclose the Write and the unmount.
# The log is then copied (log-SETUP), and the line --now printed kept as
# SETUP.new. The host replays the logs (everyState.sh).
# guest disks: virtio:card:64 virtio:log:64
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
export DM_DISABLE_UDEV=1
cardDisk=$(cardDevice card)
logDisk=$(cardDevice log)
cp /tmp/old "$CARD_WORK/old"

# setup name, file system (vfat32, vfat16, exfat), mount options, user
record() {
    setup=$1 kind=$2 options=$3 runAs=$4
    case $kind in
    vfat32) fs=vfat; mkfs.vfat -F 32 -n CARD "$cardDisk" >/dev/null ;;
    vfat16) fs=vfat; mkfs.vfat -F 16 -n CARD "$cardDisk" >/dev/null ;;
    exfat) fs=exfat; mkfs.exfat -L CARD "$cardDisk" >/dev/null ;;
    esac
    seedCard "$fs" "$cardDisk" time.txt
    sync
    cardCopy card "base-$setup" >/dev/null || { failed "$setup: no copy of the card"; return; }
    dd if=/dev/zero of="$logDisk" bs=1M count=1 status=none
    dmsetup create logged --table "0 $(blockdev --getsz "$cardDisk") log-writes $cardDisk $logDisk"
    mount -t "$fs" ${options:+-o "$options"} /dev/mapper/logged $card
    dmsetup message logged 0 mark start
    code=0
    asUser "$runAs" "$TQ7CONF" --now $card >/tmp/now.out 2>/tmp/now.err || code=$?
    umount $card
    dmsetup message logged 0 mark done
    dmsetup remove logged
    if [ $code != 0 ]; then
        failed "$setup: --now failed: $(cat /tmp/now.err)"
        return
    fi
    printf '%s\r\n' "$(cat /tmp/now.out)" >"$CARD_WORK/$setup.new"
    cardCopy log "log-$setup" >/dev/null || { failed "$setup: no copy of the log"; return; }
    echo "$setup $fs" >>"$CARD_WORK/setups"
    pass "$setup: recorded"
}

: >"$CARD_WORK/setups"
record fat32-udisks2 vfat32 "$vfatUser" $user
record fat32-root vfat32 "" 0:0
record fat32-root-flush vfat32 flush 0:0
record fat32-sync vfat32 "sync,$vfatUser" $user
record fat16-udisks2 vfat16 "$vfatUser" $user
record fat16-root vfat16 "" 0:0
record exfat-udisks2 exfat "$exfatUser" $user
record exfat-root exfat "" 0:0
finish
