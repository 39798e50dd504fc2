#!/bin/sh
# tq7conf on Wayland alone (no X server, no DISPLAY), on sway's headless backend:
# a native window, the look's pixels, keys and Return's Write, and a second
# start launched as a launcher launches it (sway's exec hands it an activation
# token), after which the first window lives on and is focused or marked urgent.
# Usage: wayland.sh PROGRAM OTHER_CLIENT   (OTHER_CLIENT: a plain toolkit window
# that takes the focus away first)
set -eu
program=$1 other=$2
work=$(mktemp -d /tmp/tq7wayland.XXXXXX)
swayPid=""
cleanup() {
  [ -z "$swayPid" ] || kill "$swayPid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { echo "FAIL: $*"; [ ! -f "$work/sway.log" ] || tail -n 20 "$work/sway.log"; exit 1; }

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME="$work/home"
mkdir "$HOME"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID DBUS_SESSION_BUS_ADDRESS
printf 'output HEADLESS-1 resolution 1280x800\nxwayland disable\n' >"$work/sway.conf"
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
swayPid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock >/dev/null 2>&1 && break
  sleep 0.1
done
export WAYLAND_DISPLAY=wayland-1
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1) || true
export SWAYSOCK
[ -n "$SWAYSOCK" ] || die "sway did not start"

# The toplevel whose app_id is $1, as one line of JSON, or nothing.
toplevel() {
  swaymsg -t get_tree | jq -c --arg id "$1" 'first(.. | objects | select(.app_id? == $id))' 2>/dev/null || true
}
waitFor() {  # jq condition on the tq7conf toplevel; true once it holds
  for _ in $(seq 100); do
    toplevel tq7conf | jq -e "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# One pixel of the last screenshot, "r g b", at x, y of the window's content.
pixel() {
  magick "$work/shot.png" -format "%[fx:round(255*p{$(($1 + left)),$(($2 + top))}.r)] %[fx:round(255*p{$(($1 + left)),$(($2 + top))}.g)] %[fx:round(255*p{$(($1 + left)),$(($2 + top))}.b)]" info:
}
probe() {  # what x y "r g b"
  seen=$(pixel "$2" "$3")
  [ "$seen" = "$4" ] || fail "$1 at $2,$3: $seen instead of $4"
}

mkdir "$work/folder" "$work/card"
(cd "$work/folder" && exec "$program") >"$work/first.log" 2>&1 &
first=$!
waitFor '.shell == "xdg_shell" and .visible' || die "no native window (app_id tq7conf): $(cat "$work/first.log")"
sleep 0.5  # placed and drawn
window=$(toplevel tq7conf)
version=$(sed -n 's/^#define TQ7_VERSION_TEXT "\(.*\)"$/\1/p' "$(dirname "$program")/generated/tq7version.h")
[ "$(echo "$window" | jq -r .name)" = "Tessaran Q7 configurator v$version" ] || fail "title $(echo "$window" | jq -r .name)"
left=$(echo "$window" | jq '.rect.x + .window_rect.x')
top=$(echo "$window" | jq '.rect.y + .window_rect.y')
[ "$(echo "$window" | jq '.window_rect.width')" = 500 ] || fail "window width $(echo "$window" | jq .window_rect.width)"
[ "$(echo "$window" | jq '.window_rect.height')" = 120 ] || fail "window height $(echo "$window" | jq .window_rect.height)"

# Pixels of the label colour itself on row y from x to x + w: a line of the
# focus mark there, where text alone gives few.
markPixels() {
  magick "$work/shot.png" -crop "${3}x1+$(($1 + left))+$(($2 + top))" -fx 'abs(r - 1) < 0.01 && abs(g - 0.667) < 0.01 && abs(b - 0.533) < 0.01' \
    -format '%[fx:round(mean*w*h)]' info:
}

# The look: the window's face, a raised button's lighter outline, the fields'
# dark sunken boxes, the flat choice's arrow, the footer's text.
grim "$work/shot.png"
probe "window face" 300 90 "51 51 51"
probe "Write's outline" 400 30 "118 118 118"
probe "Write's face" 315 33 "51 51 51"
probe "Year's field" 102 8 "34 34 34"
probe "the choice's outline" 150 80 "34 34 34"
probe "the choice's face" 150 82 "51 51 51"
probe "the choice's arrow" 192 90 "255 170 136"
footerInk=$(magick "$work/shot.png" -crop "300x14+$((left + 72))+$((top + 103))" -fx 'r > 0.9 && g > 0.55 && g < 0.75 && b < 0.6' -format '%[fx:round(mean*w*h)]' info:)
[ "$footerInk" -gt 20 ] || fail "the footer shows no text in the label colour ($footerInk pixels)"
cp "$work/shot.png" "${TQ7_SHOTS:-$work}/wayland-window.png" 2>/dev/null || true

[ "$(markPixels 55 55 100)" -lt 10 ] || fail "a focus mark on the first option before the keys"
# Keys: Tab to the first option, Space turns it off, Return writes. Each key
# comes from a wtype of its own, a second after its virtual keyboard appeared:
# the window takes up a fresh keyboard first, and keys that follow each other
# at once on one keyboard are lost.
press() { for key; do wtype -s 1000 -k "$key"; done; }
# Presses key $1 on a keyboard that stays a while and takes the screen meanwhile,
# keeping the shot as wayland-$2.png.
pressAndShoot() {
  wtype -s 1000 -k "$1" -s 2500 &
  sleep 2
  grim "$work/shot.png"
  wait $!
  cp "$work/shot.png" "${TQ7_SHOTS:-$work}/wayland-$2.png" 2>/dev/null || true
}
press Tab Tab Tab Tab Tab
# The mark shows while the window has the keyboard: the last keyboard stays a while.
pressAndShoot Tab tabs
[ "$(markPixels 55 55 100)" -ge 40 ] || fail "no focus mark on the first option after six Tabs ($(markPixels 55 55 100) pixels)"
press space Return
for _ in $(seq 50); do [ -f "$work/folder/time.txt" ] && break; sleep 0.1; done
line=$(cat "$work/folder/time.txt" 2>/dev/null || true)
case "$line" in
  *" motion:0 N0Y"*) ;;
  *) fail "time.txt after Tab, Space and Return: \"$line\"" ;;
esac
waitForName() {
  for _ in $(seq 50); do
    swaymsg -t get_tree | jq -e --arg n "$1" 'any(.. | objects; .app_id? == "tq7conf" and .name? == $n)' >/dev/null && return 0
    sleep 0.1
  done
  return 1
}
waitForName Success || fail "no \"Success\" dialog"
# The dialog's look: its dark face, the white icon box, its text in the label colour.
sleep 0.5
dialog=$(swaymsg -t get_tree | jq -c 'first(.. | objects | select(.app_id? == "tq7conf" and .name? == "Success"))')
left=$(echo "$dialog" | jq '.rect.x + .window_rect.x')
top=$(echo "$dialog" | jq '.rect.y + .window_rect.y')
dialogW=$(echo "$dialog" | jq '.window_rect.width')
dialogH=$(echo "$dialog" | jq '.window_rect.height')
grim "$work/shot.png"
cp "$work/shot.png" "${TQ7_SHOTS:-$work}/wayland-dialog.png" 2>/dev/null || true
probe "the dialog's face" $((dialogW - 3)) 3 "51 51 51"
count() {  # pixels of the dialog for which the fx condition $1 holds
  magick "$work/shot.png" -crop "${dialogW}x${dialogH}+${left}+${top}" -fx "$1" -format '%[fx:round(mean*w*h)]' info:
}
[ "$(count 'r == 1 && g == 1 && b == 1')" -gt 1250 ] || fail "no white icon box in the dialog"
[ "$(count 'r > 0.9 && g > 0.55 && g < 0.75 && b < 0.6')" -gt 40 ] || fail "no text in the label colour in the dialog"
press Return
sleep 0.5

# The flat choice's list, opened by Space on Resolution (three Tabs on from the
# first option, which has the keyboard again): the toolkit's grey list on the
# screen while it is open, gone after Escape, the window still there.
greyPixels() { magick "$work/shot.png" -fx 'r == 192/255 && g == 192/255 && b == 192/255' -format '%[fx:round(mean*w*h)]' info:; }
grim "$work/shot.png"
[ "$(greyPixels)" -lt 100 ] || fail "grey list pixels before the list opened"
press Tab Tab Tab
pressAndShoot space list
[ "$(greyPixels)" -gt 1000 ] || fail "no open list after Space on Resolution ($(greyPixels) grey pixels)"
press Escape
sleep 0.3
grim "$work/shot.png"
[ "$(greyPixels)" -lt 100 ] || fail "the list stays open after Escape"
toplevel tq7conf | jq -e .visible >/dev/null || fail "the window went with the list"

# A second start as a launcher starts it: the first instance takes its folder,
# lives on, and is focused or marked urgent (another window had the focus).
"$other" >/dev/null 2>&1 &
otherPid=$!
for _ in $(seq 50); do
  toplevel tq7conf | jq -e '.focused == false' >/dev/null 2>&1 && break
  sleep 0.1
done
toplevel tq7conf | jq -e '.focused == false' >/dev/null || fail "the other window did not take the focus"
swaymsg exec "sh -c 'env > $work/second.env; cd / && $program $work/card; echo \$? > $work/second.rc'" >/dev/null
for _ in $(seq 100); do [ -s "$work/second.rc" ] && break; sleep 0.1; done
[ "$(cat "$work/second.rc" 2>/dev/null)" = 0 ] || fail "the second start exited $(cat "$work/second.rc" 2>/dev/null || echo "not")"
grep -q '^XDG_ACTIVATION_TOKEN=.' "$work/second.env" || fail "sway's exec gave the second start no activation token"
kill -0 "$first" 2>/dev/null || fail "the first instance died of the hand-over: $(cat "$work/first.log")"
waitFor '.focused or .urgent' || fail "the first window is neither focused nor urgent: $(toplevel tq7conf)"
echo "wayland: the first window after the hand-over: $(toplevel tq7conf | jq -c '{focused, urgent}')"
sleep 0.3
kill -0 "$first" 2>/dev/null || fail "the first instance died after the hand-over: $(cat "$work/first.log")"
# It works in the handed-over folder now: Return writes there.
swaymsg "[app_id=tq7conf] focus" >/dev/null
press Return
for _ in $(seq 50); do [ -f "$work/card/time.txt" ] && break; sleep 0.1; done
[ -f "$work/card/time.txt" ] || fail "Return after the hand-over wrote no time.txt in the handed-over folder"
waitForName Success && press Return  # the report closed again

# A start that got no token (from a terminal): the first instance asks for one
# itself, and the compositor marks the window or focuses it.
sleep 0.5
swaymsg "[pid=$otherPid] focus" >/dev/null
toplevel tq7conf | jq -e '.focused == false and .urgent == false' >/dev/null ||
  fail "the first window is still focused or urgent before the start without a token"
code=0
(cd / && "$program" "$work/folder") >"$work/third.log" 2>&1 || code=$?
[ "$code" = 0 ] || fail "the start without a token exited $code: $(cat "$work/third.log")"
waitFor '.focused or .urgent' || fail "after the start without a token the first window is neither focused nor urgent"
echo "wayland: the first window after the start without a token: $(toplevel tq7conf | jq -c '{focused, urgent}')"
kill -0 "$first" 2>/dev/null || fail "the first instance died of the hand-over without a token: $(cat "$work/first.log")"

# The folder chooser: Alt+F opens the system's (zenity here, no portal on this
# session), a Wayland window too, beside the window, which answers a start
# meanwhile. (Last: GTK's chooser takes no keys from wtype's keyboards here,
# so it is left open.)
swaymsg "[app_id=tq7conf] focus" >/dev/null
wtype -s 1000 -M alt -k f -m alt
chooserShown() {
  swaymsg -t get_tree | jq -e 'any(.. | objects; .name? == "Choose the folder for time.txt" and .shell? == "xdg_shell")' >/dev/null
}
for _ in $(seq 50); do chooserShown && break; sleep 0.1; done
chooserShown || fail "Alt+F opened no folder chooser"
code=0
(cd / && timeout 10 "$program" "$work/card") >"$work/fourth.log" 2>&1 || code=$?
[ "$code" = 0 ] || fail "a start while the chooser was open exited $code: $(cat "$work/fourth.log")"
kill -0 "$first" 2>/dev/null || fail "the first instance died with the chooser: $(cat "$work/first.log")"

kill "$otherPid" "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true

# With DISPLAY beside WAYLAND_DISPLAY, as a GNOME or Plasma session sets them
# (here an X server of its own): still a Wayland window, and the hand-over's
# bringing up makes no X call on it, which would end the first instance.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -nolisten tcp -noreset 3>"$work/displayfd" 2>/dev/null &
xvfbPid=$!
read -r displayNumber <"$work/displayfd"
(cd "$work/folder" && DISPLAY=":$displayNumber" exec "$program") >"$work/both.log" 2>&1 &
first=$!
waitFor '.shell == "xdg_shell" and .visible' || fail "with DISPLAY set too, no Wayland window: $(cat "$work/both.log")"
swaymsg exec "sh -c 'cd / && DISPLAY=:$displayNumber $program $work/card; echo \$? > $work/both.rc'" >/dev/null
for _ in $(seq 100); do [ -s "$work/both.rc" ] && break; sleep 0.1; done
[ "$(cat "$work/both.rc" 2>/dev/null)" = 0 ] || fail "the second start beside DISPLAY exited $(cat "$work/both.rc" 2>/dev/null || echo "not")"
sleep 0.5
kill -0 "$first" 2>/dev/null || fail "with DISPLAY set too, the first instance died of the hand-over: $(cat "$work/both.log")"
kill "$first" "$xvfbPid" 2>/dev/null || true
if [ "$failures" -gt 0 ]; then
  echo "first instance's output:"; cat "$work/first.log"
  exit 1
fi
echo "wayland: all checks passed"
