# Whatever "time.txt" is at start, the window is usable at once with the clock and
# the default options, and the program stays small: a link to /dev/zero, a pipe
# and a 2 GB file without a line end are not read through, a folder is passed over.
. "$TESTS_DIR/e2e/lib/common.sh"

maxMemoryKiB=512000  # a few tens of MB as usual, more under the sanitizers; reading through is gigabytes

check() { # kind, then the command that makes time.txt
    kind=$1
    shift
    rm -rf time.txt "$work/pipe"
    "$@" || fail "$kind: cannot make time.txt"
    before=$(date '+%Y-%m-%d %H:%M')  # the form takes the clock at start
    "$TQ7CONF" &
    app=$!
    expectMainWindow "$kind: no main window"
    # The form is then written to a plain file, to show what it holds.
    rm -rf time.txt
    sendKeys "$window" alt+s
    expectDialog '^Success$' "$kind: the window does not answer"
    after=$(date '+%Y-%m-%d %H:%M')
    memory=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app/status")
    [ "$memory" -lt $maxMemoryKiB ] || fail "$kind: $memory KiB of memory at the peak"
    written=$(tr -d '\r' < time.txt)
    case "$written" in
        "$before:00 motion:0 Y0Y" | "$after:00 motion:0 Y0Y") ;;
        *) fail "$kind: the form held '$written', not the clock and the defaults" ;;
    esac
    sendKeys "$dialog" Return
    sendKeys "$window" Escape
    expectExitZero $app
    echo "ok $kind ($memory KiB at the peak)"
}

check "link to /dev/zero" ln -s /dev/zero time.txt
check "fifo" mkfifo time.txt
check "folder" mkdir time.txt
check "2 GB file without a line end" truncate -s 2G time.txt
check "link to a fifo" sh -c 'mkfifo "$0/pipe" && ln -s "$0/pipe" time.txt' "$work"
echo "ok"
