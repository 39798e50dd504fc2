# As an ordinary user, a read-only "time.txt" or someone else's gives "Failure" and
# stays as it was; a read-only folder with a writable file is written in place. On a
# really full file system (tmpfs, btrfs) the dialog tells the truth about time.txt.
# Needs root (to be another user, and to mount); skipped otherwise.
. "$TESTS_DIR/e2e/lib/common.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: needs root"
    exit 77
fi

# The form corrects the month, so a Write changes the line.
old="2019-13-02 03:04:00 motion:1 N1N"
corrected="2019-01-02 03:04:00 motion:1 N1N"
user=nobody
group=$(id -gn $user)
chmod 755 "$work"
runtime="$work/userRuntime"  # the guard's private place, the user's own
mkdir -m 700 "$runtime"
chown $user:$group "$runtime" "$work/cwd"

check() { # situation, outcome, owner of time.txt, its mode, the folder's mode
    rm -f time.txt
    printf '%s\r\n' "$old" > time.txt
    chown "$3" time.txt
    chmod "$4" time.txt
    chmod "$5" .
    before=$(bytesOf time.txt)
    XDG_RUNTIME_DIR=$runtime setpriv --reuid=$user --regid=$group --clear-groups "$TQ7CONF" &
    app=$!
    expectMainWindow "$1: no main window"
    writeExpectingAndQuit "$2" "$window" $app
    chmod 755 .
    [ "$(ls -A)" = time.txt ] || fail "$1: left behind: $(ls -A)"
    if [ "$2" = Failure ]; then
        [ "$(bytesOf time.txt)" = "$before" ] || fail "$1: time.txt changed to $(bytesOf time.txt)"
    else
        [ "$(tr -d '\r' < time.txt)" = "$corrected" ] || fail "$1: wrote $(bytesOf time.txt)"
    fi
    echo "ok $1: $2"
}

check "own read-only file" Failure $user 444 755
check "someone else's file" Failure root 644 755
check "own file in a read-only folder" Success $user 644 555

# A file system mounted in a mount namespace of the program's own and filled up.
# Whatever the dialog says must be true: "Success" with the new line, or
# "Failure" with the old bytes; never a short or empty time.txt, nor a hidden file
# left behind. A tiny tmpfs has no room for a new file's data, so that Write must
# fail; a full btrfs (where a write that truncated first lost the line) may still
# take a small file into its metadata.
rm -f time.txt
full() { # name, the mount command for "$1", what a Write there must give (Failure or any)
    dir="$work/full-$1"
    mkdir "$dir"
    mountIt="mount --make-rprivate / && $2"
    if ! unshare -m sh -c "$mountIt" sh "$dir" 2>/dev/null; then
        echo "SKIP $1: it cannot be mounted here"
        return
    fi
    unshare -m sh -c "$mountIt"' || exit 1
        cd "$1"
        printf "%s\r\n" "$2" > time.txt
        dd if=/dev/zero of=fill bs=64k 2>/dev/null
        sync
        exec "$TQ7CONF"' sh "$dir" "$old" &
    app=$!
    expectMainWindow "full $1: no main window"
    sendKeys "$window" alt+s
    expectDialog '^(Success|Failure)$' "full $1: no dialog"
    outcome=$(xdotool getwindowname "$dialog")
    # The program's own view of its folder, which only its mount namespace has.
    got=$(tr -d '\r' < "/proc/$app/cwd/time.txt")
    left=$(ls -A "/proc/$app/cwd" | tr '\n' ' ')
    sendKeys "$dialog" Return
    sendKeys "$window" Escape
    expectExitZero $app
    [ "$left" = "fill time.txt " ] || fail "full $1: left behind: $left"
    case "$outcome" in
    Failure) [ "$got" = "$old" ] || fail "full $1: Failure, but time.txt holds '$got'" ;;
    Success) [ "$got" = "$corrected" ] || fail "full $1: Success, but time.txt holds '$got'" ;;
    esac
    [ "$3" = any ] || [ "$outcome" = "$3" ] || fail "full $1: $outcome where $3 was due"
    echo "ok full $1: $outcome, and time.txt says so"
}
full tmpfs 'mount -t tmpfs -o size=16k,mode=0755 tmpfs "$1"' Failure
if command -v mkfs.btrfs >/dev/null; then
    truncate -s 128M "$work/btrfs.img"
    mkfs.btrfs -q "$work/btrfs.img" >/dev/null 2>&1 || fail "mkfs.btrfs failed"
    # max_inline=0: even a short line needs a data extent, and the data space is full.
    full btrfs "mount -o loop,max_inline=0 '$work/btrfs.img' \"\$1\"" any
else
    echo "SKIP btrfs: no mkfs.btrfs (package btrfs-progs)"
fi
echo "ok"
