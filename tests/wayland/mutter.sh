#!/bin/sh
# tq7conf on GNOME's compositor alone: mutter headless, Wayland only, on a
# session bus of its own. mutter draws no title bars: the window's comes from
# the toolkit's libdecor plugin, and libdecor says nothing of missing plugins.
# Return writes; a second start handed a launcher's activation token brings the
# first window up, one without a token steals the launcher no focus; Alt+F opens
# the portal's chooser, attached to the window, and a start meanwhile is answered.
# Keys come through mutter's remote desktop interface (remoteKeys), whose first
# key is lost: a harmless Shift goes first.
# Usage: mutter.sh PROGRAM LAUNCHER REMOTE_KEYS
set -eu
program=$1 launcher=$2 keys=$3
if [ -z "${TQ7_MUTTER_WORK:-}" ]; then
  command -v mutter >/dev/null && command -v dbus-run-session >/dev/null ||
    { echo "mutter or dbus-run-session is missing (scripts/setup-debian test on Debian 13); skipped"; exit 77; }
  work=$(mktemp -d /tmp/tq7mutter.XXXXXX)
  # The desktop portal, once started on this bus, mounts its document store in the runtime folder.
  trap 'umount -l "$work/runtime/doc" 2>/dev/null || fusermount3 -uz "$work/runtime/doc" 2>/dev/null || true; rm -rf "$work"' EXIT
  mkdir -m 700 "$work/runtime"
  mkdir "$work/home"
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_ACTIVATION_TOKEN -u DESKTOP_STARTUP_ID -u DBUS_SESSION_BUS_ADDRESS \
    XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" TQ7_MUTTER_WORK="$work" \
    dbus-run-session -- sh "$0" "$@" || code=$?
  exit $code
fi
work=$TQ7_MUTTER_WORK
mutterPid="" keysPid="" launcherPid="" first=""
cleanup() {
  for pid in $keysPid $launcherPid $first $mutterPid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { echo "FAIL: $*"; tail -n 20 "$work/mutter.log"; exit 1; }
waitForLine() {  # file, extended regex: true once a line matches, within 10 s
  for _ in $(seq 100); do grep -Eq "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

mutter --headless --wayland --no-x11 --virtual-monitor 1280x800 >"$work/mutter.log" 2>&1 &
mutterPid=$!
waitForLine "$work/mutter.log" "Using Wayland display name 'wayland-0'" && sleep 0.5 || die "mutter did not start"
export WAYLAND_DISPLAY=wayland-0
# Services the bus starts later (the desktop portal and its GTK backend) show their windows here.
gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.UpdateActivationEnvironment \
  "{'WAYLAND_DISPLAY': 'wayland-0', 'XDG_RUNTIME_DIR': '$XDG_RUNTIME_DIR'}" >/dev/null ||
  die "the bus took no activation environment"

mkfifo "$work/keys"
"$keys" <"$work/keys" >"$work/keys.log" 2>&1 &
keysPid=$!
exec 7>"$work/keys"
waitForLine "$work/keys.log" '^ready$' || die "no remote desktop session: $(cat "$work/keys.log")"
press() { for key; do echo "$key" >&7; echo "sleep 3" >&7; done; }
press ffe1

mkdir "$work/folder" "$work/card" "$work/other"
(cd "$work/folder" && WAYLAND_DEBUG=client exec "$program") >"$work/first.log" 2>&1 &
first=$!
waitForLine "$work/first.log" 'xdg_toplevel[@#][0-9]+\.configure\(' || die "no native window: $(tail -n 5 "$work/first.log")"
sleep 1
kill -0 "$first" || die "the first start ended: $(grep -v '^\[' "$work/first.log" | tail -n 5)"
# The frame: libdecor's plugin draws it in subsurfaces and sets the window's
# geometry to the content and the title bar above it.
grep -v '^\[' "$work/first.log" | grep -Ei 'plugin|decoration' && fail "libdecor found no plugin"
grep -q 'wl_subcompositor[@#][0-9]*\.get_subsurface(' "$work/first.log" || fail "no subsurfaces of a frame"
geometry=$(grep -o 'xdg_surface[@#][0-9]*\.set_window_geometry([^)]*)' "$work/first.log" | tail -n 1)
height=$(echo "$geometry" | sed -n 's/.*(\(-*[0-9]*\), \(-*[0-9]*\), \([0-9]*\), \([0-9]*\))/\4/p')
[ -n "$height" ] && [ "$height" -gt 120 ] || fail "no title bar above the 120 pixels of content: $geometry"
echo "mutter: the window's geometry with its frame: $geometry"

# Return writes (the new window has the keyboard), and closes the report again.
press ff0d
for _ in $(seq 50); do [ -f "$work/folder/time.txt" ] && break; sleep 0.1; done
[ -f "$work/folder/time.txt" ] || fail "Return wrote no time.txt"
sleep 1
press ff0d

# A launcher window takes the keyboard; a key in it gives a token.
"$launcher" >"$work/launcher.log" 2>&1 &
launcherPid=$!
waitForLine "$work/launcher.log" '^focused$' || die "the launcher got no keyboard: $(cat "$work/launcher.log")"
press 61
waitForLine "$work/launcher.log" '^token ' || die "the launcher got no token: $(cat "$work/launcher.log")"
token=$(sed -n 's/^token //p' "$work/launcher.log" | tail -n 1)
echo "mutter: the launcher's token: $token"
code=0
(cd / && XDG_ACTIVATION_TOKEN=$token "$program" "$work/card") >"$work/second.log" 2>&1 || code=$?
[ "$code" = 0 ] || fail "the start with a token exited $code: $(cat "$work/second.log")"
waitForLine "$work/launcher.log" '^unfocused$' || fail "the start with a token did not bring the first window up"
kill -0 "$first" 2>/dev/null || die "the first instance died of the hand-over: $(grep -v '^\[' "$work/first.log" | tail -n 5)"
press ff0d
for _ in $(seq 50); do [ -f "$work/card/time.txt" ] && break; sleep 0.1; done
[ -f "$work/card/time.txt" ] || fail "Return after the hand-over wrote no time.txt in the handed-over folder"
sleep 1
press ff0d

# A second launcher window has the keyboard; a start without a token leaves it there.
kill "$launcherPid"
"$launcher" >"$work/launcher2.log" 2>&1 &
launcherPid=$!
waitForLine "$work/launcher2.log" '^focused$' || die "the second launcher got no keyboard"
code=0
(cd / && "$program" "$work/other") >"$work/third.log" 2>&1 || code=$?
[ "$code" = 0 ] || fail "the start without a token exited $code: $(cat "$work/third.log")"
sleep 1.5
grep -q '^unfocused$' "$work/launcher2.log" && fail "the start without a token took the keyboard from the launcher"
press ff0d
sleep 1
[ ! -f "$work/other/time.txt" ] || fail "Return went to the first window after a start without a token"
grep -q '^token ' "$work/launcher2.log" || fail "Return after the start without a token did not reach the launcher"
kill -0 "$first" 2>/dev/null || fail "the first instance died of the hand-over without a token"

# The folder chooser: the desktop portal's (GTK's backend), attached to the
# window through its export (xdg-foreign); a start while it is open is
# answered, and Escape in it closes it again.
kill "$launcherPid"
launcherPid=""
# The keys go where the keyboard is: the window has it back once the compositor
# says so (its last keyboard event an enter, not a leave).
keyboardIsHere() {
  grep -oE 'wl_keyboard[@#][0-9]+\.(enter|leave)\(' "$work/first.log" | tail -n 1 | grep -q enter
}
for _ in $(seq 100); do keyboardIsHere && break; sleep 0.1; done
keyboardIsHere || fail "the window did not get the keyboard back when the launcher ended"
pendingRequests() {
  gdbus introspect --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop/request -r 2>/dev/null |
    grep -c 'node .*/tq7conf' || true
}
echo "+ffe9" >&7; press 66; echo "-ffe9" >&7
for _ in $(seq 100); do [ "$(pendingRequests)" -gt 0 ] && break; sleep 0.1; done
[ "$(pendingRequests)" -gt 0 ] || fail "Alt+F asked the portal for no chooser"
grep -Eq 'zxdg_exported_v2[@#][0-9]+\.handle\("' "$work/first.log" || fail "the window was not exported for the chooser"
parent=$(grep -o 'zxdg_exported_v2[@#][0-9]*\.handle("[^"]*")' "$work/first.log" | tail -n 1)
echo "mutter: the chooser's parent: $parent"
code=0
(cd / && timeout 10 "$program" "$work/card") >"$work/fourth.log" 2>&1 || code=$?
[ "$code" = 0 ] || fail "a start while the chooser was open exited $code: $(cat "$work/fourth.log")"
sleep 1
press ff1b
for _ in $(seq 50); do [ "$(pendingRequests)" -eq 0 ] && break; sleep 0.1; done
[ "$(pendingRequests)" -eq 0 ] || fail "the portal's chooser stays after Escape"
kill -0 "$first" 2>/dev/null || fail "the first instance died with the chooser"

[ "$failures" -eq 0 ] && echo "ok"
[ "$failures" -eq 0 ]
