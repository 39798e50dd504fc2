# Shared set-up of the end-to-end tests: a private Xvfb screen, a private
# runtime directory (so the one-instance guard is the test's own) and a fresh
# working directory. Sourced by each test script.
set -eu

: "${TQ7CONF:?the program under test}"
# What draws the window and so links the toolkit: the window's library beside the
# program where the build makes one (a shared toolkit), else the program itself.
toolkitObject=$TQ7CONF
[ ! -f "$(dirname "$TQ7CONF")/tq7window.so" ] || toolkitObject="$(dirname "$TQ7CONF")/tq7window.so"
work=$(mktemp -d /tmp/tq7e2e.XXXXXX)
export XDG_RUNTIME_DIR="$work/run"
# The desktop's session bus would bring its portal's folder chooser: a test that
# wants one starts a bus of its own (startPortal).
unset DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/cwd"
cd "$work/cwd"

fifo="$work/display"
# -noreset: the server would otherwise reset, and refuse connections meanwhile,
# whenever its last client leaves, as a handed-over second start does.
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfbPid=$!
read -r displayNumber <"$fifo"
export DISPLAY=":$displayNumber"

cleanup() {
    pkill -KILL -P $$ 2>/dev/null || true
    kill "$xvfbPid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "windows on the screen:" >&2
    xwininfo -root -tree 2>&1 | grep -E '^ +0x' | head -n 30 >&2 || true
    for id in $(xdotool search --class TQ7conf 2>/dev/null); do
        echo "window $id: $(xwininfo -id "$id" 2>&1 | grep -E 'Map State|Override') $(xprop -id "$id" WM_STATE 2>&1 | tr '\n' ' ')" >&2
    done
    echo "processes of the test:" >&2
    ps -o pid,stat,etime,args --ppid $$ 2>&1 | head -n 20 >&2 || true
    exit 1
}

# Prints the id of the shown window whose title matches $1, waiting up to 30 s (a loaded machine).
waitForWindow() {
    timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# The program's shown main window, waiting up to 30 s.
waitForMainWindow() {
    timeout 30 xdotool search --sync --onlyvisible --class TQ7conf 2>/dev/null | head -n 1
}

# The main window in $window; fails with message $1 (or "no main window") if none shows.
expectMainWindow() { window=$(waitForMainWindow); [ -n "$window" ] || fail "${1:-no main window}"; }

# Starts the program with the arguments given, in the background: its process in
# $app and its main window in $window; fails if no window shows.
startWindow() {
    "$TQ7CONF" "$@" &
    app=$!
    expectMainWindow
}

# The window titled $1 in $dialog; fails with message $2 if none shows.
expectDialog() { dialog=$(waitForWindow "$1"); [ -n "$dialog" ] || fail "$2"; }

# True while no shown window's title matches $1.
noWindowNamed() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }

# Ids of the shown windows of class TQ7conf.
shownMainWindows() {
    xdotool search --onlyvisible --class TQ7conf 2>/dev/null || true
}

. "$TESTS_DIR/e2e/lib/poll.sh"

# The same, failing with message $2 after $1 tries.
retry() {
    local tries=$1 message=$2
    shift 2
    poll "$tries" "$@" || fail "$message"
}

processEnded() { ! kill -0 "$1" 2>/dev/null; }

# Waits up to 10 s for process $1 to end and fails unless its exit code is 0.
expectExitZero() {
    retry 100 "process $1 still running" processEnded "$1"
    status=0
    wait "$1" || status=$?
    [ "$status" = 0 ] || fail "process $1 exited with $status"
}

# Gives the window the keyboard (there is no window manager on this screen) and sends keys.
sendKeys() {
    xdotool windowfocus --sync "$1"
    shift
    xdotool key --delay 30 "$@"
}

# Writes with Alt+S in window $2, waits for the dialog titled $1 (Success or
# Failure), closes it with Enter and the window with Escape, and expects exit
# code 0 from process $3.
writeExpectingAndQuit() {
    sendKeys "$2" alt+s
    outcomeDialog=$(waitForWindow "^$1\$")
    [ -n "$outcomeDialog" ] || fail "no $1 dialog"
    sendKeys "$outcomeDialog" Return
    sendKeys "$2" Escape
    expectExitZero "$3"
}

# The same for "Success" in window $1 of process $2, keeping the file's line
# (without CR) in $written.
writeAndQuit() {
    writeExpectingAndQuit Success "$1" "$2"
    written=$(tr -d '\r' < time.txt)
}

# Starts a window manager on the screen and waits until it manages windows.
# Openbox can leave a request that reached it while it started in its queue
# until some later event wakes it, so a probe window is mapped and the root
# window poked until the probe is managed; after that it answers at once.
startWindowManager() {
    openbox --sm-disable >/dev/null 2>&1 &
    retry 100 "the window manager did not start" windowManagerRuns
    xmessage probe >/dev/null 2>&1 &
    probe=$!
    retry 300 "the window manager does not manage windows" pokeAndSeeClients
    kill $probe
    retry 100 "the probe window stays managed" noClients
}

windowManagerRuns() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Any event wakes the window manager; a property change on the root is one it always reads.
pokeAndSeeClients() { xprop -root -f _TQ7_WAKE 8s -set _TQ7_WAKE 1; managedClients | grep -q 0x; }
noClients() { ! managedClients | grep -q 0x; }

# The windows the window manager manages, as it lists them on the root window.
managedClients() {
    xprop -root _NET_CLIENT_LIST 2>/dev/null || true
}

# A property of the root window, as xprop prints its value.
rootProperty() {
    xprop -root "$1" | sed 's/^[^#]*# //'
}

# A folder $1 whose "time.txt" holds the line $2 (with CR LF), as on a card.
makeCard() {
    mkdir -p "$1"
    printf '%s\r\n' "$2" > "$1/time.txt"
}

# Alt+S (or key $2) to whatever has the keyboard, typed as a user would, without
# focusing anything first; waits for "Success", keeps the line of $1/time.txt
# (without CR) in $written, and closes the dialog with Enter. A window that has
# just taken a folder reads its file first, and Write waits till then: the key is
# pressed again while no Success shows.
writeWithKeyboard() {
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        xdotool key --delay 30 "${2:-alt+s}"
        poll 30 successShown && break
    done
    successDialog=$(waitForWindow '^Success$')
    [ -n "$successDialog" ] || fail "no Success dialog after ${2:-alt+s}: the keyboard did not reach the window"
    [ -f "$1/time.txt" ] || fail "Success, but no time.txt in $1"
    written=$(tr -d '\r' < "$1/time.txt")
    sendKeys "$successDialog" Return
    retry 100 "the Success dialog stays" noSuccessDialog
}

noSuccessDialog() { noWindowNamed '^Success$'; }
successShown() { ! noSuccessDialog; }

# The same in window $1, given the keyboard first.
writeWhenAllowed() {
    xdotool windowfocus --sync "$1"
    writeWithKeyboard "$2"
}

# In the toolkit's native chooser, GTK's here, which has the keyboard: Ctrl+L
# opens its location field, path $1 is typed and taken with Return; waits
# until no window titled as $2 is shown, and the window of process $app has
# taken the answer (chooserOver).
pickInGtkChooser() {
    xdotool key --delay 30 ctrl+l
    xdotool type --delay 20 "$1"
    # GTK 4's (zenity 4's) field completes a name while it is typed, and the
    # rest of the name may land before the completion: what stands after the
    # typed path goes.
    sleep 0.3
    xdotool key shift+End Delete
    xdotool key Return
    retry 100 "the chooser stays" noWindowNamed "$2"
    retry 100 "the window has not taken the chooser's answer" chooserOver "$app"
}

# The chooser beside the window of process $1 (zenity) has ended and been
# reaped: the window takes input again. Its dialog goes before its answer comes.
chooserOver() { ! pgrep -P "$1" -x zenity >/dev/null; }

# Skips the test (exit code 77) where strace is missing or cannot trace.
skipWithoutStrace() {
    command -v strace >/dev/null || { echo "SKIP: no strace"; exit 77; }
    strace -o /dev/null true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit 77; }
}

# A file's bytes as od shows them, on one line.
bytesOf() { od -An -c "$1" | tr -s ' \n' ' '; }

# True when folder $1 holds a hidden file of a Write (.time.txt.*).
hiddenFileIn() { ls -A "$1" | grep -q '^\.time\.txt\.'; }

# Maps another program's window over the top left of the screen and gives it the
# keyboard: $cover is its process, $coverWindow its window.
coverWithWindow() {
    xmessage -geometry 600x200+0+0 "covering window" &
    cover=$!
    expectDialog '^xmessage$' "no covering window"
    coverWindow=$dialog
    xdotool windowfocus --sync "$coverWindow"
}

isViewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hasFocus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Holds the guard's lock file in a process that never answers a hand-over
# ($guardHolder), as a hung instance would.
holdGuard() {
    sh -c 'exec 9>"$1" && flock 9 && exec sleep 300' sh "$XDG_RUNTIME_DIR/TQ7conf.lock" &
    guardHolder=$!
    retry 100 "the guard is not held" guardIsHeld
}

guardIsHeld() { ! flock -n "$XDG_RUNTIME_DIR/TQ7conf.lock" true; }

# A session bus of the test's own with the desktop portal and its GTK backend
# (on this Xvfb screen), and no other service: the document store, which would
# mount itself in the runtime folder, stays out. Skips the test (77) where the
# portal is not installed. The bus ends with the test; the portal is started by
# the program's first call, as on a desktop that has not used it yet.
startPortal() {
    [ -x /usr/libexec/xdg-desktop-portal ] && [ -x /usr/libexec/xdg-desktop-portal-gtk ] ||
        { echo "SKIP: no xdg-desktop-portal and xdg-desktop-portal-gtk"; exit 77; }
    mkdir "$work/services"
    cp /usr/share/dbus-1/services/org.freedesktop.portal.Desktop.service \
       /usr/share/dbus-1/services/org.freedesktop.impl.portal.desktop.gtk.service "$work/services/"
    cat >"$work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$work/bus.conf" --fork --print-pid=3 3>"$work/bus.pid" >/dev/null
    busPid=$(cat "$work/bus.pid")
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
    trap 'kill "$busPid" 2>/dev/null || true; cleanup' EXIT
}
# The hand-over sockets of the running instance $1, as ss lists them ($2: -l for
# the listener, with its backlog; nothing for the exchanges it holds open).
handOverSockets() { ss -xpH ${2:-} | awk -v process="pid=$1," 'index($0, process) && $5 ~ /TQ7conf\.socket$/'; }
# Later starts waiting in the backlog of running instance $1, not accepted yet.
handOversQueued() { handOverSockets "$1" -l | awk '{ print $3 }'; }
# At least $2 later starts wait in the backlog of running instance $1.
handOversQueuedAtLeast() { [ "$(handOversQueued "$1")" -ge "$2" ]; }
# No later start waits for running instance $1, and it holds no exchange open.
handOversServed() { [ "$(handOversQueued "$1")" = 0 ] && [ -z "$(handOverSockets "$1")" ]; }
