# The Write cases' steps inside the guest (sourced after guest.sh): a card
# made and mounted, tq7conf run on it (--now or the window), the card copied
# at the moment the program reports success, and the copy read back with
# mtools (FAT), a read-only mount (exFAT) and the file system's own fsck.
export MTOOLS_SKIP_CHECK=1

oldLine='2019-01-02 03:04:00 motion:7 N1N'
printf '%s\r\n' "$oldLine" >/tmp/old  # its bytes on a card
# A line as an older writer left it, not of the new line's length: a Write
# replaces it by a rename, where one of the old length is rewritten in place.
printf '2019-01-02 03:04:00\r\n' >/tmp/short
user=1000:1000  # the desktop user that udisks2 mounts the card for
# How udisks2 mounts a card for a desktop user, and root's plain mount.
vfatUser="uid=1000,gid=1000,shortname=mixed,utf8=1,showexec,flush,errors=remount-ro"
exfatUser="uid=1000,gid=1000,errors=remount-ro,iocharset=utf8"
card=/mnt/card
mkdir -p $card /mnt/copy

# A fresh file system on device $2 of type $1 (vfat is FAT32).
formatCard() {
    case $1 in
    vfat) mkfs.vfat -F 32 -n CARD "$2" >/dev/null ;;
    exfat) mkfs.exfat -L CARD "$2" >/dev/null ;;
    esac
}

# File $3 holding the old line on device $2 (type $1), put there by a mount
# that has ended, as on a card that comes in with a file; FAT attributes $4
# (fatattr's letters, e.g. +hs) when given.
seedCard() {
    mount -t "$1" "$2" $card
    cp /tmp/old "$card/$3"
    [ -z "${4:-}" ] || busybox fatattr "$4" "$card/$3"
    umount $card
}

# A FAT file's attributes as mattrib shows them, on image or device $1.
fatAttributes() {
    mattrib -i "$1" "::$2" | sed 's| *::/.*||'
}

# The window of the program started as $app, in $window; false if none shows
# within 120 s.
waitForCardWindow() {
    window=$(timeout 120 xdotool search --sync --onlyvisible --class TQ7conf 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# Alt+S in $window, pressed again until a Success or Failure dialog shows: at
# most $1 times, waiting $2 s for the dialog each time (Write is inactive while
# the window reads the folder's file). Sets dialog, and outcome (the dialog's
# title, empty without one).
writeUntilDialog() {
    dialog=""
    tries=$1
    while [ -z "$dialog" ] && [ $tries -gt 0 ]; do
        xdotool windowfocus --sync "$window" key alt+s
        dialog=$(timeout "$2" xdotool search --sync --onlyvisible --name '^(Success|Failure)$' 2>/dev/null | head -n 1)
        tries=$((tries - 1))
    done
    outcome=${dialog:+$(xdotool getwindowname "$dialog")}
}

# Closes $dialog (if any) with Return and $window with Escape, and waits up to
# 30 s for process $app to end, killing it then.
closeAndQuit() {
    [ -z "$dialog" ] || xdotool windowfocus --sync "$dialog" key Return
    xdotool windowfocus --sync "$window" key Escape
    timeout 30 sh -c "while kill -0 $app 2>/dev/null; do sleep 0.1; done" || kill $app
    wait $app || true
}

# Runs tq7conf on folder $card as uid:gid $2, in mode $1 (now, or window:
# Alt+S, the dialog watched). At "Success" the card of disk $3 is copied
# as $4 at once. Sets outcome (Success, Failure, or what went wrong),
# copy, and reason (--now's message).
writeCard() {
    copy=""
    reason=""
    if [ "$1" = now ]; then
        code=0
        asUser "$2" "$TQ7CONF" --now $card >/tmp/now.out 2>/tmp/now.err || code=$?
        if [ $code = 0 ]; then
            outcome=Success
            copy=$(cardCopy "$3" "$4") || outcome="no copy"
        else
            outcome=Failure
            reason=$(cat /tmp/now.err)
        fi
        return
    fi
    asUser "$2" "$TQ7CONF" $card >/tmp/window.log 2>&1 &
    app=$!
    if ! waitForCardWindow; then
        outcome="no window"
        kill $app 2>/dev/null
        wait $app
        return
    fi
    writeUntilDialog 40 3
    if [ "$outcome" = Success ]; then
        copy=$(cardCopy "$3" "$4") || outcome="no copy"
    fi
    closeAndQuit
    : "${outcome:=no dialog}"
}

# Clears the mounted mark of a copy's file system: a card pulled while mounted
# carries it, and fsck would count it as damage.
clearMountedMark() {
    case $1 in
    vfat) printf '\0' | dd of="$2" bs=1 seek=65 conv=notrunc status=none ;;  # FAT32's state byte
    exfat)  # the volume-dirty bit of VolumeFlags (offset 106), outside the boot checksum
        flags=$(dd if="$2" bs=1 skip=106 count=1 status=none | od -An -tu1 | tr -d ' ')
        printf "\\$(printf '%03o' $((flags & ~2)))" | dd of="$2" bs=1 seek=106 conv=notrunc status=none ;;
    esac
}

# Checks that the card image $2 (type $1) holds exactly the file named $3 with
# the bytes of file $4, has no other entry, and that its fsck finds nothing;
# with FAT attributes $5 (as fatAttributes shows them), those too; $6 lists
# the entries expected where there are more (sorted, each followed by a space). Prints
# what differs; true when nothing does.
checkCard() {
    clearMountedMark "$1" "$2"
    ok=0
    case $1 in
    vfat)
        fsck.vfat -n "$2" >/tmp/fsck.out 2>&1 || { echo "fsck.vfat: $(tail -n +2 /tmp/fsck.out | tr '\n' ' ')"; ok=1; }
        names=$(mdir -a -b -i "$2" :: 2>/dev/null | sed 's|^::/||' | LC_ALL=C sort | tr '\n' ' ')
        mtype -i "$2" "::$3" >/tmp/held 2>/dev/null || : >/tmp/held
        if [ -n "${5:-}" ]; then
            attributes=$(fatAttributes "$2" "$3")
            [ "$attributes" = "$5" ] || { echo "attributes '$attributes', not '$5'"; ok=1; }
        fi
        ;;
    exfat)
        fsck.exfat -n "$2" >/tmp/fsck.out 2>&1 || { echo "fsck.exfat: $(tail -n +2 /tmp/fsck.out | tr '\n' ' ')"; ok=1; }
        mount -t exfat -o ro,loop "$2" /mnt/copy
        names=$(ls -A /mnt/copy | LC_ALL=C sort | tr '\n' ' ')
        cat "/mnt/copy/$3" >/tmp/held 2>/dev/null || : >/tmp/held
        umount /mnt/copy
        ;;
    esac
    [ "$names" = "${6:-$3 }" ] || { echo "entries: $names"; ok=1; }
    cmp -s /tmp/held "$4" || { echo "$3 holds '$(od -An -c /tmp/held | tr -s ' ' | head -c 120)'"; ok=1; }
    return $ok
}

# How a case's card is mounted, for its name.
mountStyle() {
    if [ -n "$1" ]; then echo "udisks2-user-mount"; else echo "root-defaults"; fi
}

# A line as the program writes it: date, time, options, CR LF.
validLine() {
    grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} motion:[0-9] [YN][0-9][YN].$' "$1" &&
        [ "$(wc -c <"$1")" -le 40 ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]
}

# One Write that must succeed and hold on the card pulled at that moment:
# file system $1, mount options $2 ("" for root's defaults), user $3, mode $4,
# with the card holding before: nothing ("empty") or the file named $6
# (with FAT attributes $7, fatattr's letters); disk $5; $8 "full" leaves no
# free cluster beside it (the old line's length lets the Write rewrite it in
# place). The copy must show the same file, name and attributes. Named by its
# arguments in the report.
successCase() {
    fs=$1 options=$2 runAs=$3 mode=$4 disk=$5 before=${6:-} attributes=${7:-} fill=${8:-}
    name="$fs $(mountStyle "$options") $mode ${before:-empty}${attributes:+ +$attributes}${fill:+ $fill card}"
    device=$(cardDevice "$disk")
    formatCard "$fs" "$device"
    [ -z "$before" ] || seedCard "$fs" "$device" "$before" "${attributes:++$attributes}"
    [ -z "$fill" ] || fillCard "$fs"
    attributesBefore=""
    [ -z "$attributes" ] || attributesBefore=$(fatAttributes "$device" "$before")
    mount -t "$fs" ${options:+-o "$options"} "$device" $card
    writeCard "$mode" "$runAs" "$disk" copy
    held=$(ls -A $card | tr '\n' ' ')
    cp "$card/${before:-time.txt}" /tmp/written 2>/dev/null || : >/tmp/written
    umount $card
    if [ "$outcome" != Success ]; then
        failed "$name: $outcome ${reason:-}"
        return
    fi
    if ! validLine /tmp/written || cmp -s /tmp/written /dev/null; then
        failed "$name: the mounted card shows '$(od -An -c /tmp/written | head -c 120)'"
        return
    fi
    [ "$mode" != now ] || [ "$(tr -d '\r' </tmp/written)" = "$(cat /tmp/now.out)" ] ||
        failed "$name: --now printed '$(cat /tmp/now.out)' but the card shows another line"
    [ -z "$before" ] || ! cmp -s /tmp/old /tmp/written || failed "$name: the old line stays"
    if problems=$(checkCard "$fs" "$copy" "${before:-time.txt}" /tmp/written "$attributesBefore" \
        "$([ -z "$fill" ] || echo "fill rest ${before:-time.txt} ")"); then
        pass "$name: the card pulled at Success holds the new line ($held)"
        rm -f "$copy"
    else
        failed "$name: the card pulled at Success: $(echo "$problems" | tr '\n' ';')"
    fi
}

# The card on $device (type $1) left without a free cluster.
fillCard() {
    mount -t "$1" "$device" $card
    dd if=/dev/zero of=$card/fill bs=64k status=none 2>/dev/null || true
    dd if=/dev/zero of=$card/rest bs=512 status=none 2>/dev/null || true
    umount $card
}

# A Write that must fail and leave the card as it was: file system $1, mount
# options $2, user $3, mode $4, disk $5, the card $6 (full: no free cluster
# left, and time.txt of another length than the new line's, which only a new
# file can take; read-only: mounted read-only); the reason --now gives, $7.
# The card held the old time.txt; afterwards it holds it byte for byte and
# nothing new.
failureCase() {
    fs=$1 options=$2 runAs=$3 mode=$4 disk=$5 state=$6 expected=$7
    name="$fs $(mountStyle "$options") $mode $state card"
    device=$(cardDevice "$disk")
    formatCard "$fs" "$device"
    before=/tmp/old
    [ "$state" != full ] || before=/tmp/short
    mount -t "$fs" "$device" $card
    cp $before $card/time.txt
    umount $card
    entries="time.txt "
    if [ "$state" = full ]; then
        fillCard "$fs"
        entries="fill rest time.txt "
    fi
    mountOptions=$options
    [ "$state" != read-only ] || mountOptions=ro${options:+,$options}
    mount -t "$fs" ${mountOptions:+-o "$mountOptions"} "$device" $card
    writeCard "$mode" "$runAs" "$disk" copy
    umount $card
    if [ "$outcome" != Failure ]; then
        failed "$name: $outcome"
        return
    fi
    if [ "$mode" = now ] && [ "$reason" = "${reason%": $expected"}" ]; then
        failed "$name: the reason is '$reason', not '$expected'"
        return
    fi
    if problems=$(checkCard "$fs" "$device" time.txt $before "" "$entries"); then
        pass "$name: Failure${reason:+ ($reason)}, the old line kept byte for byte"
    else
        failed "$name: after Failure: $(echo "$problems" | tr '\n' ';')"
    fi
}

# The card on $device formatted as $fs and seeded with time.txt holding the
# file $3 (/tmp/old when not given), then mounted with $options through the
# device-mapper device $1, whose table over the whole card is $2.
mountThroughMapper() {
    formatCard "$fs" "$device"
    mount -t "$fs" "$device" $card
    cp "${3:-/tmp/old}" $card/time.txt
    umount $card
    export DM_DISABLE_UDEV=1
    dmsetup create "$1" --table "0 $(blockdev --getsz "$device") $2"
    mount -t "$fs" ${options:+-o "$options"} "/dev/mapper/$1" $card
}

# The card vanishing during a Write: file system $1 with mount options $2,
# user $3, disk $4; the step $5 during which it goes. On a card whose time.txt
# has the new line's length, the Write rewrites it in place: "write", the
# card gone before the rewrite's sync (held back 3 s), "read-back", gone
# after that sync (its return held back 5 s), before the read-back, or
# "unmount", the card unmounted lazily there by another program (the card
# itself stays; the Write must not report Success for a card that has left
# the mount table, and says "No such device"). On a card
# whose time.txt has another length, the Write renames: "rename" (the
# rename's return held back 5 s), or "fsync", the first sync held back 3 s
# before it runs, so that it runs on a card that is gone. The card is mounted
# through a device-mapper device whose table meanwhile becomes the error
# target, as if the card were pulled. The Write must fail with "Input/output
# error", whichever step notices, or after the read-back with the reason that
# the card may hold the new line; the card, put back, holds the old or the new
# line (and, repaired as its user's system would offer, no lost clusters), and
# the next Write succeeds, holds at once, and leaves no temporary file.
vanishingCase() {
    fs=$1 options=$2 runAs=$3 disk=$4 step=$5
    name="$fs $(mountStyle "$options")$(case $options in sync*) echo " sync" ;; esac) card gone during the $step"
    device=$(cardDevice "$disk")
    case $step in write | read-back | unmount) seed=/tmp/old ;; *) seed=/tmp/short ;; esac
    mountThroughMapper vanishing "linear $device 0" $seed
    oldFile=$(stat -c %i $card/time.txt)
    code=0
    expected="Input/output error"
    case $step in
    write) held="-e trace=fsync -e inject=fsync:delay_enter=3000000:when=1" ;;
    read-back) held="-e trace=fsync -e inject=fsync:delay_exit=5000000:when=1"
        expected="The card could not be read back: it may hold the new time.txt; check the time in the recorder." ;;
    unmount) held="-e trace=fsync -e inject=fsync:delay_exit=5000000:when=1" expected="No such device" ;;
    fsync) held="-e trace=fsync -e inject=fsync:delay_enter=3000000:when=1" ;;
    *) held="-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:delay_exit=5000000" ;;
    esac
    asUser "$runAs" strace -f -qq -o /dev/null $held "$TQ7CONF" --now $card >/tmp/now.out 2>/tmp/now.err &
    app=$!
    # The rewrite is seen by the file's bytes (a file opened for reading only
    # writes nothing at its close), the rename by the name's new inode, the
    # first sync by the temporary file; nothing opens a file for writing, as
    # a close on a vfat mounted with "flush" writes the cached metadata out.
    tries=300
    while [ $tries -gt 0 ]; do
        case $step in
        write | read-back | unmount) ! cmp -s $card/time.txt /tmp/old && break ;;
        fsync) ! ls -A $card | grep -q '^\.time\.txt\.' || break ;;
        *) [ "$(stat -c %i $card/time.txt 2>/dev/null)" = "$oldFile" ] || break ;;
        esac
        tries=$((tries - 1))
        sleep 0.05
    done
    if [ $tries = 0 ]; then
        failed "$name: the $step was not seen"
    fi
    case $step in
    fsync | write) sleep 0.5 ;;  # well inside the delay
    read-back | unmount) sleep 2 ;;  # the sync of one sector is through, its return held back
    esac
    if [ "$step" = unmount ]; then
        umount -l $card  # as another program may, the card itself still there
    else
        dmsetup suspend --nolockfs --noflush vanishing
        dmsetup load vanishing --table "0 $(blockdev --getsz "$device") error"
        dmsetup resume vanishing
    fi
    wait $app || code=$?
    umount $card 2>/dev/null || umount -l $card
    dmsetup remove vanishing
    if [ $code = 0 ]; then
        failed "$name: Success though the card was gone ($(cat /tmp/now.out))"
        return
    fi
    [ "$(cat /tmp/now.err)" = "tq7conf: $card/time.txt: $expected" ] ||
        failed "$name: exit $code, the reason given is '$(cat /tmp/now.err)'"
    mount -t "$fs" ${options:+-o "$options"} "$device" $card
    cp $card/time.txt /tmp/held 2>/dev/null || : >/tmp/held
    heldAfter=$(ls -A $card | tr '\n' ' ')
    umount $card
    # A card pulled mid-Write may need a repair; the user's system offers one
    # when it comes back, and so does this test (with what the repair
    # salvaged removed), so that the next Write's card is checked as strictly
    # as any other.
    found=""
    clearMountedMark "$fs" "$device"
    case $fs in
    vfat) fsck.vfat -n "$device" >/tmp/fsck.out 2>&1 || found=$(tail -n +2 /tmp/fsck.out | tr -s ' \n' ' ')
        fsck.vfat -a "$device" >/dev/null 2>&1 || true
        mdel -i "$device" '::FSCK*.REC' 2>/dev/null || true ;;
    exfat) fsck.exfat -n "$device" >/tmp/fsck.out 2>&1 || found=$(tail -n +2 /tmp/fsck.out | tr -s ' \n' ' ')
        fsck.exfat -y "$device" >/dev/null 2>&1 || true ;;
    esac
    if cmp -s $seed /tmp/held || validLine /tmp/held; then
        pass "$name: Failure ($(cat /tmp/now.err)); put back, the card holds $(cmp -s $seed /tmp/held && echo the old || echo a new) line ($heldAfter)${found:+; fsck found and repaired: $found}"
    else
        failed "$name: put back, time.txt holds '$(od -An -c /tmp/held | head -c 120)' ($heldAfter)"
    fi
    mount -t "$fs" ${options:+-o "$options"} "$device" $card
    # The failed Write's temporary file, if the card lost its removal, counts
    # as a leftover once it is no longer new: the card comes back later.
    for leftover in $card/.time.txt.*; do
        [ ! -f "$leftover" ] || asUser "$runAs" touch -d '1 minute ago' "$leftover"
    done
    writeCard now "$runAs" "$disk" again
    cp $card/time.txt /tmp/written 2>/dev/null || : >/tmp/written
    umount $card
    if [ "$outcome" != Success ]; then
        failed "$name: the next Write: $outcome ${reason:-}"
    elif problems=$(checkCard "$fs" "$copy" time.txt /tmp/written); then
        pass "$name: the next Write holds at Success and leaves no temporary file"
        rm -f "$copy"
    else
        failed "$name: the next Write, pulled at Success: $(echo "$problems" | tr '\n' ';')"
    fi
}

# The four ways to Write that must hold at "Success" on file system $1
# mounted with options $2 for user $3: --now and the window, each on an
# empty card and on one that held time.txt. The window needs startScreen.
successCases() {
    for mode in now window; do
        successCase "$1" "$2" "$3" $mode card
        successCase "$1" "$2" "$3" $mode card time.txt
    done
}

# A card that drops writes in silence, as worn and counterfeit cards do:
# file system $1 with mount options $2, user $3, disk $4, mode $5 (now, the
# default, or window: Alt+S, the dialog watched; needs startScreen). The card
# is mounted through a device-mapper "flakey" device that drops every write
# and reports it done. The Write must give "Failure" (--now with the reason
# that says so), not "Success"; the card itself still holds the old line.
droppingCase() {
    fs=$1 options=$2 runAs=$3 disk=$4 mode=${5:-now}
    name="$fs $(mountStyle "$options") $mode card that drops writes"
    expected="The card did not keep what was written (it may be worn or counterfeit)."
    device=$(cardDevice "$disk")
    # Up for no time, down for ever: every write is dropped, every read passes.
    mountThroughMapper dropping "flakey $device 0 0 1 1 drop_writes"
    writeCard "$mode" "$runAs" "$disk" dropped
    umount $card
    dmsetup remove dropping
    if [ "$outcome" != Failure ]; then
        failed "$name: $outcome ($(cat /tmp/now.out 2>/dev/null)), though the card kept nothing"
    elif [ "$mode" = now ] && [ "$reason" != "tq7conf: $card/time.txt: $expected" ]; then
        failed "$name: the reason is '$reason'"
    elif problems=$(checkCard "$fs" "$device" time.txt /tmp/old); then
        pass "$name: Failure${reason:+ ($reason)}, the card holds the old line"
    else
        failed "$name: after Failure: $(echo "$problems" | tr '\n' ';')"
    fi
}

# The end of the card's metadata on device $2 of type $1 (vfat, exfat), in
# 512-byte sectors: the boot region, the FATs and the top folder (FAT16's own
# region, FAT32's first cluster; exFAT's allocation bitmap, up-case table and
# top folder, which mkfs puts first in the cluster heap). A worn card loses
# these first: they are its most rewritten blocks.
metadataEnd() {
    field() { od -An -t "u$3" -j "$2" -N "$3" "$1" | tr -d ' '; }
    case $1 in
    vfat)
        sector=$(field "$2" 11 2) perCluster=$(field "$2" 13 1) reserved=$(field "$2" 14 2)
        fats=$(field "$2" 16 1) rootEntries=$(field "$2" 17 2) fat16=$(field "$2" 22 2)
        if [ "$fat16" != 0 ]; then
            end=$((reserved + fats * fat16 + (rootEntries * 32 + sector - 1) / sector))
        else
            end=$((reserved + fats * $(field "$2" 36 4) + ($(field "$2" 44 4) - 1) * perCluster))
        fi
        echo $((end * sector / 512)) ;;
    exfat)
        sectorShift=$(field "$2" 108 1) clusterShift=$(field "$2" 109 1)
        end=$(($(field "$2" 88 4) + (($(field "$2" 96 4) - 1) << clusterShift)))
        echo $(((end << sectorShift) / 512)) ;;
    esac
}

# A card that loses every write to its metadata (metadataEnd) and keeps its
# data: kind $1 (vfat32, vfat16, exfat) mounted with options $2 for user $3,
# disk $4, mode $5 (now or window), time.txt before: $6 (old: of the new
# line's length, rewritten in place; short: another length; none). "Success"
# must mean that the card, mounted afresh, holds the new line; else "Failure"
# with the reason that the card did not keep it, and the card as it was.
metadataCase() {
    kind=$1 options=$2 runAs=$3 disk=$4 mode=$5 before=$6
    name="$kind $(mountStyle "$options") $mode card that drops metadata writes, time.txt before: $before"
    expected="The card did not keep what was written (it may be worn or counterfeit)."
    partCase metadata "drop_writes"
}

# A card that loses or corrupts the writes to its data (after metadataEnd)
# and keeps its metadata: kind $1, options $2, user $3, disk $4, mode $5,
# time.txt before $6 (as metadataCase), and dm-flakey's feature $7 (with its
# arguments): "drop_writes" must give "Failure" and leave the old line where
# the card had one; "corrupt_bio_byte ..." must give "Failure" saying that the
# card's time.txt may be damaged.
dataCase() {
    kind=$1 options=$2 runAs=$3 disk=$4 mode=$5 before=$6 feature=$7
    name="$kind $(mountStyle "$options") $mode card that $(case $feature in drop*) echo drops ;; *) echo corrupts ;; esac) data writes, time.txt before: $before"
    case $feature in
    drop*) expected="The card did not keep what was written (it may be worn or counterfeit)." ;;
    *) expected="The card did not keep what was written, and its time.txt may be damaged (the card may be worn or counterfeit)." ;;
    esac
    partCase data "$feature"
}

# The body of metadataCase and dataCase: the card's part $1 (metadata, data)
# behind dm-flakey with feature $2, the rest of the card as it is.
partCase() {
    fs=${kind%32}
    fs=${fs%16}
    device=$(cardDevice "$disk")
    case $kind in
    vfat32) mkfs.vfat -F 32 -n CARD "$device" >/dev/null ;;
    vfat16) mkfs.vfat -F 16 -n CARD "$device" >/dev/null ;;
    exfat) mkfs.exfat -L CARD "$device" >/dev/null ;;
    esac
    mount -t "$fs" "$device" $card
    case $before in
    old) cp /tmp/old $card/time.txt ;;
    short) cp /tmp/short $card/time.txt ;;
    esac
    umount $card
    : >/tmp/before
    [ "$before" = none ] || cp "/tmp/$before" /tmp/before
    end=$(metadataEnd "$fs" "$device")
    size=$(blockdev --getsz "$device")
    export DM_DISABLE_UDEV=1
    features="$(echo "$2" | wc -w) $2"
    if [ "$1" = metadata ]; then
        printf '0 %s flakey %s 0 0 1 %s\n%s %s linear %s %s\n' "$end" "$device" "$features" "$end" $((size - end)) \
            "$device" "$end"
    else
        printf '0 %s linear %s 0\n%s %s flakey %s %s 0 1 %s\n' "$end" "$device" "$end" $((size - end)) \
            "$device" "$end" "$features"
    fi | dmsetup create metadata
    mount -t "$fs" ${options:+-o "$options"} /dev/mapper/metadata $card
    writeCard "$mode" "$runAs" "$disk" metadata
    umount $card
    dmsetup remove metadata
    rm -f "$copy"
    mount -t "$fs" -o ro "$device" $card
    cp $card/time.txt /tmp/held 2>/dev/null || : >/tmp/held
    umount $card
    if [ "$outcome" = Success ]; then
        if [ "$mode" = now ]; then printf '%s\r\n' "$(cat /tmp/now.out)" >/tmp/written; else cp /tmp/held /tmp/written; fi
        if validLine /tmp/held && cmp -s /tmp/held /tmp/written && ! cmp -s /tmp/held /tmp/before; then
            pass "$name: Success, and the card holds the new line"
        else
            failed "$name: Success, but the card holds '$(od -An -c /tmp/held | tr -s ' \n' ' ' | head -c 80)'"
        fi
    elif [ "$outcome" != Failure ]; then
        failed "$name: $outcome"
    elif [ "$mode" = now ] && [ "$reason" != "tq7conf: $card/time.txt: $expected" ]; then
        failed "$name: the reason is '$reason'"
    elif cmp -s /tmp/held /tmp/before; then
        pass "$name: Failure${reason:+ ($reason)}, the card as it was"
    elif [ "$1" = data ] && [ "$expected" = "${expected%damaged*}" ]; then
        failed "$name: Failure, and the card holds '$(od -An -c /tmp/held | tr -s ' \n' ' ' | head -c 80)'"
    elif [ "$1" = data ]; then
        pass "$name: Failure${reason:+ ($reason)}, the card's line damaged as the reason says"
    else
        failed "$name: Failure, and the card holds '$(od -An -c /tmp/held | tr -s ' \n' ' ' | head -c 80)'"
    fi
}
