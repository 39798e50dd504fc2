#!/bin/sh
# The real tq7conf.exe, cross-built against an FLTK for MinGW-w64 and used under
# Wine as a Windows user would: on a screen of its own (withXvfb) with a window
# manager, in the Wine prefix that the other Windows checks share.
#   program.sh SOURCE_DIR WORK_DIR FLTK_DIR
# FLTK_DIR holds the toolkit built for MinGW-w64 (its CMake/FLTKConfig.cmake); where it
# is absent the check is skipped (exit code 77). Run as root, it runs in a mount
# namespace of its own and fills small file systems to see a full disk and card.
set -eu
step=program
src=$(cd "$1" && pwd)
work=$2
fltk=$3
mkdir -p "$work"
work=$(cd "$work" && pwd)
. "$src/tests/win32/wine.sh"

if [ ! -f "$fltk/CMake/FLTKConfig.cmake" ]; then
  echo "SKIP win32 program: no FLTK for MinGW-w64 in $fltk (set TQ7_WINDOWS_FLTK_DIR to one)"
  exit 77
fi
fltk=$(cd "$fltk" && pwd)
if [ "$(id -u)" -eq 0 ] && [ -z "${TQ7_OWN_MOUNTS:-}" ] && unshare -m true 2>/dev/null; then
  TQ7_OWN_MOUNTS=1 exec unshare -m sh "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || fail "no screen (run it by tests/withXvfb)"

out=$work/program
rm -rf "$out"
mkdir -p "$out"

# The program as a user builds it: a cross configure that names only the toolchain
# and the toolkit leaves out the tests, which need a GoogleTest for Windows.
cmake -S "$src" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" \
  -DFLTK_DIR="$fltk/CMake" -DCMAKE_BUILD_TYPE=Release >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; fail "the cross configure failed"; }
grep -q "tests are left out" "$out/configure.log" || fail "the configure said nothing of the tests left out"
cmake --build "$out/build" -j 4 >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log"; fail "tq7conf.exe does not build"; }
exe=$out/build/tq7conf.exe
"$(tool $triplet-g++-posix)" -std=c++17 -O2 -static -o "$out/clipboard.exe" "$src/tests/win32/clipboardProbe.cpp" ||
  fail "the clipboard probe does not build"
echo "ok tq7conf.exe built ($(wc -c <"$exe") bytes)"

startWine
openbox --sm-disable >/dev/null 2>&1 &
windowManager=$!
# The prefix is shared: whatever this check set in it goes again, however it ends.
restorePrefix() {
  "$wine" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
  for drive in e: f:; do removeDrive $drive; done
  "$wineserver" -k 2>/dev/null || true
  kill $windowManager 2>/dev/null || true
}
trap restorePrefix EXIT

failures=0
bad() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }
good() { printf 'ok %s\n' "$*"; }

. "$src/tests/e2e/lib/poll.sh"

title="Tessaran Q7 configurator v"
# The shown window whose title matches $1, waiting up to 30 s.
waitForWindow() { timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
noWindowNamed() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
sendKeys() { # window, keys
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
  shift
  xdotool key --delay 40 "$@"
}
processEnded() { ! kill -0 "$1" 2>/dev/null; }
# The exit code of background process $1 in $code, once it ended (within 20 s); 124 if it did not.
waitForExit() {
  if ! poll 200 processEnded "$1"; then
    kill "$1" 2>/dev/null || true
    code=124
    return
  fi
  if wait "$1"; then code=0; else code=$?; fi
}
line() { { tr -d '\r' <"$1"; } 2>/dev/null || echo "(no file)"; }
windowsPath() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# Starts the program in folder $1 with the arguments that follow, in the background:
# its process in $app, its window in $window (empty if none showed).
startWindow() {
  from=$1
  shift
  (cd "$from" && exec "$wine" "$exe" "$@") </dev/null >"$out/window.out" 2>&1 &
  app=$!
  window=$(waitForWindow "^$title")
}

# The colour of the pixel at x $2, y $3 of the window $1, as #RRGGBB.
pixel() {
  import -silent -window "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk 'NR == 2 {print $3}'
}

# Write with Alt+S in $window; the dialog titled $1 shows. Its text is copied with
# Ctrl+C into $said (lines joined by "|"), and it is closed with Return.
writeExpecting() {
  sendKeys "$window" alt+s
  dialog=$(waitForWindow "^$1\$")
  if [ -z "$dialog" ]; then
    said="(no $1 dialog)"
    return 1
  fi
  sendKeys "$dialog" ctrl+c
  said=$("$wine" "$out/clipboard.exe" 2>/dev/null | tr -d '\r' | paste -sd '|' -) || said="(nothing copied)"
  sendKeys "$dialog" Return
  poll 100 noWindowNamed "^$1\$" || bad "the $1 dialog stays after Return"
}

# Closes $window with Escape; its process must end with exit code 0.
quit() { # what
  sendKeys "$window" Escape
  waitForExit $app
  [ "$code" = 0 ] || bad "$1: the window closed with exit code $code"
}

old="2019-01-02 03:04:00 motion:1 N1N"
card() { # folder: made anew, holding the old line as the recorder writes it
  rm -rf "$1"
  mkdir -p "$1"
  printf '%s\r\n' "$old" >"$1/time.txt"
}

# The window opens, looks as on Linux, and a Write by keys writes the line.
card "$out/first"
startWindow "$out" first
if [ -z "$window" ]; then
  bad "no window for a start with a folder: $(cat "$out/window.out")"
else
  size=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  [ "$size" = 500x120 ] && good "the window is 500x120" || bad "the window is $size"
  # The first field has the focus mark in the label colour; the form's background
  # below the buttons is the dark one.
  mark=$(sed -n 's/^const Fl_Color labelColor = 0x\([0-9a-f]\{6\}\)00;.*/#\1/p' "$src/ui/theme.h" | tr a-f A-F)
  [ -n "$mark" ] && poll 50 eval '[ "$(pixel "$window" 80 5)" = "$mark" ]' && good "the first field carries the focus mark" ||
    bad "the first field's top row is $(pixel "$window" 80 5), not the mark's ${mark:-(no label colour in ui/theme.h)}"
  background=$(pixel "$window" 495 115)
  [ "$background" = "$(pixel "$window" 2 50)" ] && [ "$background" != "#FFFFFF" ] &&
    good "the background is one colour, $background" || bad "the background is $background and $(pixel "$window" 2 50)"
  if writeExpecting Success; then
    [ "$(line "$out/first/time.txt")" = "$old" ] && good "Alt+S wrote the line read: $old" ||
      bad "Alt+S wrote $(line "$out/first/time.txt")"
  else
    bad "Alt+S: $said"
  fi
  # The folder gone under the window: Failure, and the plain reason.
  rm -rf "$out/first"
  if writeExpecting Failure; then
    case $said in
      *"|The folder no longer exists.") good "a folder gone: $said" ;;
      *) bad "a folder gone: $said" ;;
    esac
  else
    bad "a folder gone: $said"
  fi
  quit "the first window"
fi

# A second start hands over a folder on no card, and one on a card, to the window,
# which comes up again from its minimized state.
card "$out/cardE"
card "$out/handed"
card "$out/elsewhere"
# The dialog after a Write names where it wrote: Success, "time.txt in <folder>: <line>"
wroteIn() { # folder (Windows path)
  case $said in *"|time.txt in $1: "*) return 0 ;; *) return 1 ;; esac
}
addDrive e: "$out/cardE" floppy
startWindow "$out" elsewhere
if [ -z "$window" ]; then
  bad "no window for the hand-overs: $(cat "$out/window.out")"
else
  if "$wine" "$exe" "$(windowsPath "$out/handed")" </dev/null >"$out/second.out" 2>&1; then
    if writeExpecting Success && wroteIn "$(windowsPath "$out/handed")"; then
      good "a second start with a folder on no card hands it over"
    else
      bad "after handing over a folder on no card: $said"
    fi
  else
    bad "a second start with a folder on no card: $(cat "$out/second.out")"
  fi
  xdotool windowminimize "$window" 2>/dev/null || true
  poll 50 eval '! xwininfo -id "$window" | grep -q IsViewable' || bad "the window could not be minimized"
  printf '%s\r\n' "2020-02-03 04:05:00 motion:0 N0Y" >"$out/cardE/time.txt"  # the card's own line
  if "$wine" "$exe" 'E:\' </dev/null >"$out/second.out" 2>&1; then
    if poll 50 eval 'xwininfo -id "$window" | grep -q IsViewable'; then
      good "a second start to the card restores the minimized window"
    else
      bad "the window stays minimized after a second start"
    fi
    if writeExpecting Success && [ "$(line "$out/cardE/time.txt")" = "2020-02-03 04:05:00 motion:0 N0Y" ] &&
      ! wroteIn "$(windowsPath "$out/handed")"; then
      good "a second start with E:\\ hands the card over"
    else
      bad "after handing over E:\\: $said, $(line "$out/cardE/time.txt")"
    fi
  else
    bad "a second start with E:\\: $(cat "$out/second.out")"
  fi
  quit "the window that took hand-overs"
fi

# Run from the card, the program works on the card's folder, wherever it starts.
cp "$exe" "$out/cardE/tq7conf.exe"
card "$out/elsewhere"
(cd "$out/elsewhere" && exec "$wine" 'E:\tq7conf.exe') </dev/null >"$out/window.out" 2>&1 &
app=$!
window=$(waitForWindow "^$title")
if [ -z "$window" ]; then
  bad "no window when run from the card: $(cat "$out/window.out")"
else
  rm -f "$out/cardE/time.txt"
  if writeExpecting Success && [ -f "$out/cardE/time.txt" ] && [ "$(line "$out/elsewhere/time.txt")" = "$old" ]; then
    good "run from the card in another folder, it writes on the card: $(line "$out/cardE/time.txt")"
  else
    bad "run from the card: $said; card $(line "$out/cardE/time.txt"), working folder $(line "$out/elsewhere/time.txt")"
  fi
  quit "the window run from the card"
fi
rm -f "$out/cardE/tq7conf.exe"

# A full disk and a full card, on small file systems filled up (root only).
if [ -n "${TQ7_OWN_MOUNTS:-}" ]; then
  for place in disk card; do
    mkdir -p "$out/full-$place"
    mount -t tmpfs -o size=64k tmpfs "$out/full-$place" || { bad "cannot mount a small file system"; continue; }
    printf '%s\r\n' "$old" >"$out/full-$place/time.txt"
    dd if=/dev/zero of="$out/full-$place/filler" bs=4k 2>/dev/null || true
    if [ $place = card ]; then
      removeDrive e:
      addDrive f: "$out/full-$place" floppy
      startWindow "$out" 'F:\'
      expected="The card is full."
    else
      startWindow "$out" "full-$place"
      expected="The disk is full."
    fi
    if [ -z "$window" ]; then
      bad "no window on the full $place: $(cat "$out/window.out")"
    else
      sendKeys "$window" Up  # the year changes, so the Write has a new line to write
      if writeExpecting Failure; then
        case $said in
          *"|$expected") good "a full $place: $said" ;;
          *) bad "a full $place: $said" ;;
        esac
      else
        bad "a full $place: $said"
      fi
      [ "$(line "$out/full-$place/time.txt")" = "$old" ] || bad "the full $place's time.txt is now $(line "$out/full-$place/time.txt")"
      quit "the window on the full $place"
    fi
    # --now in a console fails there with exit code 1.
    if (cd "$out" && "$wine" "$exe" --now "full-$place") </dev/null >"$out/now.out" 2>&1; then code=0; else code=$?; fi
    [ "$code" = 1 ] && good "--now on the full $place: exit code 1, $(line "$out/now.out")" ||
      bad "--now on the full $place: exit code $code, $(line "$out/now.out")"
    [ $place = card ] && removeDrive f:
    umount "$out/full-$place"
  done
else
  echo "SKIP a full disk and card: they need root and a mount namespace"
fi
removeDrive e:

# In a German session the window and the command line speak German.
card "$out/german"
export LC_ALL=de_DE.UTF-8
title="Tessaran-Q7-Konfigurator v"
startWindow "$out" german
if [ -n "$window" ]; then
  good "LC_ALL=de_DE.UTF-8: the window is titled \"$(xdotool getwindowname "$window")\""
  quit "the German window"
else
  bad "LC_ALL=de_DE.UTF-8: no German window: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')"
  kill $app 2>/dev/null || true
fi
help=$("$wine" "$exe" --help </dev/null 2>&1 | tr -d '\r' | head -n 1)
[ "$help" = "Aufruf: tq7conf [ORDNER]" ] && good "--help in German: $help" || bad "--help in German: $help"
unset LC_ALL
export LC_ALL=C.UTF-8
title="Tessaran Q7 configurator v"

# The window's icons, at each DPI, in the sizes the system asks for there.
iconSizes() { # window: the sizes of its icons, as Wine hands them to X
  xprop -id "$1" _NET_WM_ICON | grep -o '[0-9]* x [0-9]*' | awk '{print $1}' | sort -n | paste -sd ' ' -
}
card "$out/icons"
while read -r dpi sizes; do
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    fail "cannot set the DPI"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  startWindow "$out" icons
  if [ -z "$window" ]; then
    bad "no window at $dpi dpi"
    continue
  fi
  # Wine hands each icon to X as the window gets it: both are there within a moment.
  poll 50 eval '[ "$(iconSizes "$window")" = "$sizes" ]' || true
  got=$(iconSizes "$window")
  [ "$got" = "$sizes" ] && good "at $dpi dpi the icons are $got" || bad "at $dpi dpi the icons are $got, not $sizes"
  quit "the window at $dpi dpi"
done <<CASES
96 16 32
120 20 40
144 24 48
192 32 64
CASES
"$wine" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w

# The command line in a console (wine waits, and hands over its own output) and
# detached (cmd.exe's start /wait, as a script does it): the exit codes.
card "$out/now"
help=$("$wine" "$exe" --help </dev/null 2>&1 | tr -d '\r')
case $help in
  "Usage: tq7conf [FOLDER]"*) good "--help: $(echo "$help" | head -n 1)" ;;
  *) bad "--help: $help" ;;
esac
slashHelp=$("$wine" "$exe" '/?' </dev/null 2>&1 | tr -d '\r')
[ "$slashHelp" = "$help" ] && good "/? is --help" || bad "/? gives: $slashHelp"
said=$(cd "$out/now" && "$wine" "$exe" --now . </dev/null 2>&1 | tr -d '\r')
case $said in
  *" motion:1 N1N") [ "$(line "$out/now/time.txt")" = "$said" ] && good "--now . wrote $said" ||
    bad "--now printed $said, wrote $(line "$out/now/time.txt")" ;;
  *) bad "--now . printed: $said" ;;
esac
nowWindows=$(windowsPath "$out/now")
long='\\?\'$nowWindows
if "$wine" "$exe" --now "$long" </dev/null >"$out/now.out" 2>&1; then
  good "--now $long wrote $(line "$out/now.out")"
else
  bad "--now $long: $(line "$out/now.out")"
fi
while read -r want arguments; do
  if "$wine" "$exe" $arguments </dev/null >/dev/null 2>&1; then code=0; else code=$?; fi
  [ "$code" = "$want" ] && good "in a console, $arguments: exit code $code" ||
    bad "in a console, $arguments: exit code $code, not $want"
  if (cd "$out/now" && timeout 120 "$wine" cmd /c start /wait "$(windowsPath "$exe")" $arguments </dev/null >/dev/null 2>&1)
  then code=0; else code=$?; fi
  [ "$code" = "$want" ] && good "detached, $arguments: exit code $code" ||
    bad "detached, $arguments: exit code $code, not $want"
done <<CASES
0 --version
0 --help
2 --bogus
2 Q:\\missing
2 --now Q:\\missing
CASES

[ $failures -eq 0 ] || fail "$failures cases of the real program failed"
