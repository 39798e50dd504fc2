# As an ordinary user, a read-only "time.txt" or someone else's gives "Failure" and
# stays as it was; a read-only folder with a writable file is written in place. On a
# really full file system a Write gives "Failure" and keeps the old bytes.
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

bytesOf() { od -An -c "$1" | tr -s ' \n' ' '; }

check() { # situation, outcome, owner of time.txt, its mode, the folder's mode
    rm -f time.txt
    printf '%s\r\n' "$old" > time.txt
    chown "$3" time.txt
    chmod "$4" time.txt
    chmod "$5" .
    before=$(bytesOf time.txt)
    XDG_RUNTIME_DIR=$runtime setpriv --reuid=$user --regid=$group --clear-groups "$TQ7CONF" &
    app=$!
    window=$(waitForMainWindow)
    [ -n "$window" ] || fail "$1: no main window"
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

# A tiny file system, mounted in a mount namespace of the program's own, filled up.
rm -f time.txt
full="$work/full"
mkdir "$full"
mountTiny='mount --make-rprivate / && mount -t tmpfs -o size=16k,mode=0755 tmpfs "$1"'
if ! unshare -m sh -c "$mountTiny" sh "$full" 2>/dev/null; then
    echo "SKIP: no tmpfs can be mounted here"
    exit 77
fi
unshare -m sh -c "$mountTiny"' || exit 1
    cd "$1"
    printf "%s\r\n" "$2" > time.txt
    dd if=/dev/zero of=fill bs=4k count=16 2>/dev/null
    exec "$TQ7CONF"' sh "$full" "$old" &
app=$!
window=$(waitForMainWindow)
[ -n "$window" ] || fail "full file system: no main window"
sendKeys "$window" alt+s
dialog=$(waitForWindow '^Failure$')
[ -n "$dialog" ] || fail "full file system: no Failure dialog"
# The program's own view of its folder, which only its mount namespace has.
[ "$(tr -d '\r' < "/proc/$app/cwd/time.txt")" = "$old" ] || fail "full file system: time.txt changed"
[ "$(ls -A "/proc/$app/cwd" | tr '\n' ' ')" = "fill time.txt " ] || fail "full file system: left behind: $(ls -A "/proc/$app/cwd")"
sendKeys "$dialog" Return
sendKeys "$window" Escape
expectExitZero $app
echo "ok full file system: Failure"
echo "ok"
