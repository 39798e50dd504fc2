# One window per user however the environment of a start is set, as a user of
# its own (made here, removed at the end): a runtime folder that cannot be
# trusted, an unset HOME or a lock file in the way leave the guard in the next
# usable place, so that a second start still hands over; where no place is left
# the start says so in one line and runs on. A start with XDG_RUNTIME_DIR set and
# one without it (a terminal from su, cron) find the same guard.
. "$TESTS_DIR/e2e/lib/common.sh"

[ "$(id -u)" = 0 ] || { echo "SKIP: needs root to make the users of the test"; exit 77; }
user=tq7t$$
other=tq7o$$
home="$work/home"
# useradd and userdel give up at once while another one holds the lock of /etc/passwd.
patiently() {
    for attempt in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        "$@" 2>/dev/null && return 0
        sleep 0.2
    done
    "$@"
}
patiently useradd -M -d "$home" -s /bin/sh "$user" || fail "useradd $user"
patiently useradd -M -d "$work/nowhere" -s /bin/sh "$other" || { userdel -f "$user"; fail "useradd $other"; }
uid=$(id -u "$user")
userRun=/run/user/$uid
# The user's processes are the script's children, ended by cleanup; -f removes the
# users even if one of them is still going.
trap 'cleanup; rm -rf "$userRun"; patiently userdel -f "$user"; patiently userdel -f "$other"' EXIT
trap 'exit 1' INT TERM
chmod 711 "$work"
# The user may not reach the build tree (a clone in a private folder): it runs a copy.
cp "$TQ7CONF" "$work/tq7conf"
chmod 755 "$work/tq7conf"
[ "$toolkitObject" = "$TQ7CONF" ] || { cp "$toolkitObject" "$work/tq7window.so" && chmod 644 "$work/tq7window.so"; }
TQ7CONF=$work/tq7conf

# Replaces the (background) shell it runs in by a start of ENV... as the user.
execAsUser() { exec setpriv --reuid="$uid" --regid="$uid" --clear-groups env -i PATH="$PATH" DISPLAY="$DISPLAY" "$@"; }
mine() { chown -h "$user:$user" "$@"; }

# Runs one set-up: $1 the name, $2 the environment of the first start, $3 that of
# the second, $4 "one" (one window, nothing said) or the start of the line that
# the first start says ("message ..."); the folders are made by the caller.
failures=0
check() {
    name=$1
    execAsUser $2 "$TQ7CONF" 2>"$work/first.err" &
    firstPid=$!
    problem=""
    window=$(waitForMainWindow)
    [ -n "$window" ] || problem="no window;"
    code=0
    execAsUser $3 timeout 10 "$TQ7CONF" 2>"$work/second.err" &
    secondPid=$!
    case $4 in
    one)
        wait $secondPid || code=$?
        [ "$code" = 0 ] || problem="$problem the second start exited with $code ($(cat "$work/second.err"));"
        [ "$(shownMainWindows | wc -l)" -eq 1 ] || problem="$problem $(shownMainWindows | wc -l) windows;"
        [ ! -s "$work/first.err" ] || problem="$problem the first start said: $(cat "$work/first.err");"
        ;;
    *)
        sleep 0.5
        [ "$(wc -l < "$work/first.err")" -eq 1 ] && [ "$(cut -c1-${#4} "$work/first.err")" = "$4" ] ||
            problem="$problem the first start said: '$(cat "$work/first.err")';"
        kill $secondPid 2>/dev/null || true
        wait $secondPid 2>/dev/null || true
        ;;
    esac
    kill $firstPid 2>/dev/null || true
    wait $firstPid 2>/dev/null || true
    retry 100 "windows stay after $name" noMainWindows
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok $name"
    fi
}
noMainWindows() { [ -z "$(shownMainWindows)" ]; }

# A fresh home with nothing in it, and the user's private folder $work/private.
fresh() {
    rm -rf "$home" "$work/private" "$work/foreign" "$work/open" "$work/link" "$userRun"
    mkdir -m 755 "$home" && mine "$home"
    mkdir -m 700 "$work/private" && mine "$work/private"
}
cacheOf() { mkdir -m 755 "$home/.cache" && mine "$home/.cache"; }
unsetRuntime="HOME=$home"
none="tq7conf: single instance not available: "

fresh; check "XDG_RUNTIME_DIR=/tmp" "HOME=$home XDG_RUNTIME_DIR=/tmp" "HOME=$home XDG_RUNTIME_DIR=/tmp" one
fresh; check "XDG_RUNTIME_DIR missing" "HOME=$home XDG_RUNTIME_DIR=$work/missing" "$unsetRuntime" one
fresh; mkdir -m 700 "$work/foreign" && chown "$other:$other" "$work/foreign"
check "XDG_RUNTIME_DIR another user's" "HOME=$home XDG_RUNTIME_DIR=$work/foreign" "HOME=$home XDG_RUNTIME_DIR=$work/foreign" one
fresh; mkdir -m 755 "$work/open" && mine "$work/open"
check "XDG_RUNTIME_DIR mode 0755" "HOME=$home XDG_RUNTIME_DIR=$work/open" "HOME=$home XDG_RUNTIME_DIR=$work/open" one
fresh; ln -s "$work/private" "$work/link" && mine "$work/link"
check "XDG_RUNTIME_DIR a link" "HOME=$home XDG_RUNTIME_DIR=$work/link" "HOME=$home XDG_RUNTIME_DIR=$work/link" one
fresh; mkdir -m 755 "$home/.cache"
check "~/.cache root's" "$unsetRuntime" "$unsetRuntime" "$none$home/.cache: owned by another user"
fresh; ln -s "$work/private" "$home/.cache" && mine "$home/.cache"
check "~/.cache a link" "$unsetRuntime" "$unsetRuntime" "$none$home/.cache: a symbolic link"
fresh; cacheOf; mkdir -m 755 "$home/.cache/tq7conf" && mine "$home/.cache/tq7conf"
check "~/.cache/tq7conf 0755" "$unsetRuntime" "$unsetRuntime" "$none$home/.cache/tq7conf: open to others"
fresh; cacheOf; mkdir -m 700 "$home/.cache/tq7conf" && chown "$other:$other" "$home/.cache/tq7conf"
check "~/.cache/tq7conf another user's" "$unsetRuntime" "$unsetRuntime" "$none$home/.cache/tq7conf: owned by another user"
fresh; cacheOf; ln -s "$work/private" "$home/.cache/tq7conf" && mine "$home/.cache/tq7conf"
check "~/.cache/tq7conf a link" "$unsetRuntime" "$unsetRuntime" "$none$home/.cache/tq7conf: a symbolic link"
fresh; check "HOME unset" "" "" one
fresh; ln -s "$work/planted" "$work/private/TQ7conf.lock" && mine "$work/private/TQ7conf.lock"
check "the lock file a link" "HOME=$home XDG_RUNTIME_DIR=$work/private" "HOME=$home XDG_RUNTIME_DIR=$work/private" one
[ ! -e "$work/planted" ] || fail "the lock file's link was followed"
fresh; : > "$work/private/TQ7conf.lock"; chmod 666 "$work/private/TQ7conf.lock"; chown "$other:$other" "$work/private/TQ7conf.lock"
check "the lock file another user's" "HOME=$home XDG_RUNTIME_DIR=$work/private" "HOME=$home XDG_RUNTIME_DIR=$work/private" one
fresh; mkdir -m 700 "$work/private/TQ7conf.lock" && mine "$work/private/TQ7conf.lock"
check "the lock file a folder" "HOME=$home XDG_RUNTIME_DIR=$work/private" "HOME=$home XDG_RUNTIME_DIR=$work/private" one
fresh; mkdir -p /run/user && mkdir -m 700 "$userRun" && mine "$userRun"
check "XDG_RUNTIME_DIR set, then unset" "HOME=$home XDG_RUNTIME_DIR=$userRun" "$unsetRuntime" one
fresh; mkdir -p /run/user && mkdir -m 700 "$userRun" && mine "$userRun"
check "XDG_RUNTIME_DIR unset, then set" "$unsetRuntime" "HOME=$home XDG_RUNTIME_DIR=$userRun" one

[ $failures -eq 0 ] || fail "$failures set-ups went wrong"
echo "ok"
