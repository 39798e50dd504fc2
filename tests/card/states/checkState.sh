#!/bin/sh
# One state of a card during a Write, as logReplay leaves it in IMAGE: read
# without Linux's drivers (mtools for FAT, exfatFiles for exFAT), and again
# after the file system's repair on a copy, time.txt must hold the whole old
# line or the whole new one. Prints one line per state to the report.
#
#   checkState.sh FS IMAGE OLD NEW REPORT STATE
set -u
fs=$1 image=$2 old=$3 new=$4 report=$5 state=$6
scratch=$image.state
export MTOOLS_SKIP_CHECK=1

# What time.txt holds in image $1: old, new, or what it is instead.
heldIn() {
    case $fs in
    vfat) mtype -i "$1" ::time.txt >"$scratch.held" 2>/dev/null || : >"$scratch.held"
        files=1 ;;
    exfat) rm -f "$scratch.held".*
        set -- $("$BUILD_DIR/card/exfatFiles" "$1" time.txt "$scratch.held")
        files=$1
        [ "${2:-0}" = 0 ] || { echo "broken entries $2"; return; }
        [ "$files" -ge 1 ] && cp "$scratch.held.1" "$scratch.held" || : >"$scratch.held" ;;
    esac
    if [ "$files" -gt 1 ]; then echo "$files time.txt"
    elif cmp -s "$scratch.held" "$old"; then echo old
    elif cmp -s "$scratch.held" "$new"; then echo new
    else echo "'$(od -An -c "$scratch.held" | tr -s ' \n' ' ' | head -c 80)'"
    fi
}

# The mounted mark that a card pulled while mounted carries is no damage.
case $fs in
vfat)
    if [ "$(dd if="$image" bs=1 skip=82 count=5 status=none)" = FAT32 ]; then at=65; else at=37; fi
    printf '\0' | dd of="$image" bs=1 seek=$at conv=notrunc status=none
    fsck.vfat -n "$image" >"$scratch.fsck" 2>&1 ;;
exfat)
    flags=$(dd if="$image" bs=1 skip=106 count=1 status=none | od -An -tu1 | tr -d ' ')
    printf "\\$(printf '%03o' $((flags & ~2)))" | dd of="$image" bs=1 seek=106 conv=notrunc status=none
    fsck.exfat -n "$image" >"$scratch.fsck" 2>&1 ;;
esac
clean=$?
read=$(heldIn "$image")
repaired=$read
found=""
if [ $clean != 0 ]; then
    found=$(tail -n +2 "$scratch.fsck" | grep -v -e '^ *$' -e 'Leaving filesystem unchanged' | tr -s ' \n' ' ' | head -c 200)
    cp --sparse=always "$image" "$scratch.repair"
    case $fs in
    vfat) fsck.vfat -a "$scratch.repair" >/dev/null 2>&1 ;;
    exfat) fsck.exfat -y "$scratch.repair" >/dev/null 2>&1 ;;
    esac
    repaired=$(heldIn "$scratch.repair")
    rm -f "$scratch.repair"
fi
bad=""
case $read in old | new) ;; *) bad=yes ;; esac
case $repaired in old | new) ;; *) bad=yes ;; esac
echo "state $state: read $read, repaired $repaired${found:+, fsck: $found}${bad:+ BAD}" >>"$report"
[ -z "$bad" ]
