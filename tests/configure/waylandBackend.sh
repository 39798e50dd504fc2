#!/bin/sh
# Configuring against an FLTK 1.4 takes its Wayland code by the toolkit's own
# build option, FLTK_USE_WAYLAND in FL/fl_config.h, not by FL/wayland.H, which
# every 1.4 installs: a stand-in fltk-config names a 1.4.5 header set built for
# X11 alone, and one built for Wayland and X11.
set -eu
: "${SOURCE_DIR:?}"
work=$(mktemp -d /tmp/tq7configure.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# A 1.4.5 whose fl_config.h holds line $2, in folder $1.
fakeToolkit() {
  mkdir -p "$1/include/FL"
  printf '/* FL/fl_config.h of a stand-in FLTK 1.4.5 */\n#define FLTK_USE_X11 1\n%s\n' "$2" >"$1/include/FL/fl_config.h"
  printf '/* every FLTK 1.4 installs FL/wayland.H */\n' >"$1/include/FL/wayland.H"
  cat >"$1/fltk-config" <<CONFIG
#!/bin/sh
case "\$1" in
  --version) echo 1.4.5 ;;
  --cxxflags) echo "-I$1/include -D_LARGEFILE_SOURCE" ;;
  --ldflags) echo "-L$1/lib -lfltk" ;;
  --includedir) echo ;;
esac
CONFIG
  chmod +x "$1/fltk-config"
}

# what | fl_config.h's line | Wayland code expected (yes/no)
while IFS='|' read -r what line wayland; do
  [ -n "$what" ] || continue
  fakeToolkit "$work/$what" "$line"
  code=0
  cmake -S "$SOURCE_DIR" -B "$work/$what/build" -DTQ7_TESTS=OFF \
    -DFLTK_CONFIG_EXECUTABLE="$work/$what/fltk-config" >"$work/$what.log" 2>&1 || code=$?
  flags=$(cat "$work/$what/build/CMakeFiles/tq7platformToolkit.dir/flags.make" 2>/dev/null || true)
  log=$(tr '\n' ' ' <"$work/$what.log" | tr -s ' ')
  case "$wayland" in
    no)
      if [ "$code" -ne 0 ]; then
        echo "FAIL $what: configure failed:"; cat "$work/$what.log"; failures=$((failures + 1))
      elif echo "$flags" | grep -q TQ7_WAYLAND || ! echo "$log" | grep -q 'has no Wayland backend'; then
        echo "FAIL $what: Wayland code taken for a toolkit without that backend"; failures=$((failures + 1))
      else
        echo "ok $what: X11 alone"
      fi ;;
    yes)
      # Where Wayland's client library is missing, configure stops and names the packages.
      if [ "$code" -eq 0 ] && echo "$flags" | grep -q TQ7_WAYLAND; then
        echo "ok $what: Wayland code"
      elif [ "$code" -ne 0 ] && echo "$log" | grep -q 'draws on Wayland.*libwayland-dev'; then
        echo "ok $what: Wayland code asked for, its packages named"
      else
        echo "FAIL $what: no Wayland code for a toolkit with that backend:"; cat "$work/$what.log"; failures=$((failures + 1))
      fi ;;
  esac
done <<CASES
x11Only|/* #undef FLTK_USE_WAYLAND */|no
waylandAndX11|#define FLTK_USE_WAYLAND 1|yes
CASES
[ "$failures" -eq 0 ]
