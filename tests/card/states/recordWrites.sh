# Records what the card receives during one --now on each setup: the card,
# freshly made, laid out as a recorder's card may be and holding the old line,
# is copied (base-SETUP), then mounted through device-mapper's log-writes
# target, which records every write on the second disk; the marks "start" and
# "done" enclose the Write and the unmount. The log is then copied
# (log-SETUP), and the line --now printed kept as SETUP.new. The host replays
# the logs (everyState.sh).
# guest disks: virtio:card:64 virtio:log:64
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
export DM_DISABLE_UDEV=1
cardDisk=$(cardDevice card)
logDisk=$(cardDevice log)
cp /tmp/old "$CARD_WORK/old"
# A line as an older writer left it: not of the new line's length.
printf '2019-01-02 03:04:00\r\n' >/tmp/short

# The card's top folder as the Write finds it, in layout $1, on file system $2
# of device $3:
#   plain      time.txt alone;
#   holes      40 clips with long names, then time.txt, then every second clip
#              deleted: free entries before time.txt, where a new entry goes;
#   longNames  40 clips with long names, then time.txt: a new entry lands in
#              another sector than time.txt's;
#   many       400 clips, then time.txt;
#   full       time.txt, then a file that leaves two clusters free;
#   short      as holes, with time.txt holding a line of another length;
#   shortPlain that line alone;
#   none       no time.txt, and noneHoles, holes without it.
layCard() {
    layout=$1
    within 120 mount -t "$2" "$3" $card
    case $layout in holes | longNames | short | noneHoles)
        i=10
        while [ $i -lt 50 ]; do
            echo clip >"$card/Recording from the front camera $i.mp4"
            i=$((i + 1))
        done ;;
    many)
        i=1000
        while [ $i -lt 1400 ]; do
            echo clip >"$card/CLIP$i.MP4"
            i=$((i + 1))
        done ;;
    esac
    case $layout in
    short | shortPlain) cp /tmp/short $card/time.txt ;;
    none | noneHoles) ;;
    *) cp /tmp/old $card/time.txt ;;
    esac
    case $layout in holes | short | noneHoles)
        i=10
        while [ $i -lt 50 ]; do
            rm "$card/Recording from the front camera $i.mp4"
            i=$((i + 2))
        done ;;
    full)
        dd if=/dev/zero of=$card/fill bs=64k status=none 2>/dev/null || true
        cluster=$(stat -f -c %S $card)
        truncate -s "-$((2 * cluster))" $card/fill ;;
    esac
    within 120 umount $card
}

# setup name, file system (vfat32, vfat16, exfat), mount options, user, layout
record() {
    setup=$1 kind=$2 options=$3 runAs=$4 layout=$5
    case $kind in
    vfat32) fs=vfat; mkfs.vfat -F 32 -n CARD "$cardDisk" >/dev/null ;;
    vfat16) fs=vfat; mkfs.vfat -F 16 -n CARD "$cardDisk" >/dev/null ;;
    exfat) fs=exfat; mkfs.exfat -L CARD "$cardDisk" >/dev/null ;;
    esac
    layCard "$layout" "$fs" "$cardDisk"
    within 120 sync
    cardCopy card "base-$setup" >/dev/null || { failed "$setup: no copy of the card"; return; }
    dd if=/dev/zero of="$logDisk" bs=1M count=1 status=none
    dmsetup create logged --table "0 $(blockdev --getsz "$cardDisk") log-writes $cardDisk $logDisk"
    within 120 mount -t "$fs" ${options:+-o "$options"} /dev/mapper/logged $card
    dmsetup message logged 0 mark start
    code=0
    within 120 asUser "$runAs" "$TQ7CONF" --now $card >/tmp/now.out 2>/tmp/now.err || code=$?
    within 120 umount $card
    dmsetup message logged 0 mark done
    within 120 dmsetup remove logged
    if [ $code != 0 ]; then
        failed "$setup: --now failed: $(cat /tmp/now.err)"
        return
    fi
    printf '%s\r\n' "$(cat /tmp/now.out)" >"$CARD_WORK/$setup.new"
    case $layout in
    short | shortPlain) cp /tmp/short "$CARD_WORK/$setup.old" ;;
    none | noneHoles) : >"$CARD_WORK/$setup.old" ;;  # no time.txt, as heldIn reads it
    *) cp /tmp/old "$CARD_WORK/$setup.old" ;;
    esac
    cardCopy log "log-$setup" >/dev/null || { failed "$setup: no copy of the log"; return; }
    echo "$setup $fs" >>"$CARD_WORK/setups"
    pass "$setup: recorded"
}

: >"$CARD_WORK/setups"
# Every layout as udisks2 mounts the card for the desktop user; every other
# mount on a plain folder and on one with free entries before time.txt; and
# the renames that hold: a card without time.txt, or with one of another
# length, where the mount and the folder's layout let the rename hold.
for kind in vfat32 vfat16 exfat; do
    if [ $kind = exfat ]; then desktop=$exfatUser; mounts="root sync dirsync"
        layouts="plain holes longNames many full none noneHoles shortPlain"
    else desktop=$vfatUser; mounts="root flush sync dirsync"; layouts="plain holes longNames many full short none"; fi
    for layout in $layouts; do
        record "$kind-udisks2-$layout" $kind "$desktop" $user $layout
    done
    for mount in $mounts; do
        case $mount in
        root) options="" runAs=0:0 ;;
        flush) options=flush runAs=0:0 ;;
        *) options="$mount,$desktop" runAs=$user ;;
        esac
        for layout in plain holes; do
            record "$kind-$mount-$layout" $kind "$options" $runAs $layout
        done
    done
    # Root may read the card's device: the Write reads the card's folder back from it.
    record "$kind-root-many" $kind "" 0:0 many
    [ $kind = exfat ] || record "$kind-flush-short" $kind flush 0:0 short
    [ $kind = exfat ] || record "$kind-sync-shortPlain" $kind "sync,$desktop" $user shortPlain
    [ $kind = exfat ] || record "$kind-sync-none" $kind "sync,$desktop" $user none
done
finish
