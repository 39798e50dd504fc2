#!/bin/sh
# Installs into a temporary prefix and checks what lands there: the program, the
# desktop entry and the icon in every hicolor size, and nothing else.
set -eu
: "${TQ7CONF:?}" "${TESTS_DIR:?}" "${BUILD_DIR:?}"
source_dir=$(cd "$TESTS_DIR/.." && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$BUILD_DIR" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

# The program: the built one, executable.
program="$prefix/bin/tq7conf"
[ -x "$program" ] || fail "no executable $program"
[ -f "$program" ] && ! cmp -s "$program" "$TQ7CONF" && fail "installed program differs from $TQ7CONF"

# The desktop entry: valid, and with the keys a menu and a task bar need.
entry="$prefix/share/applications/tq7conf.desktop"
if [ -f "$entry" ]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  else
    fail "desktop-file-validate is missing (package desktop-file-utils)"
  fi
  for line in "Type=Application" "Name=Tessaran Q7 configurator" "Exec=tq7conf" "Icon=tq7conf" \
      "Categories=Utility;" "StartupWMClass=TQ7conf"; do
    grep -qxF "$line" "$entry" || fail "desktop entry lacks the line: $line"
  done
else
  fail "no desktop entry $entry"
fi

# The icon in each size, a PNG of that size, the one drawn in res/.
for size in 256 48 32 24 16; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tq7conf.png"
  if [ ! -f "$icon" ]; then fail "no icon $icon"; continue; fi
  cmp -s "$icon" "$source_dir/res/icon-$size.png" || fail "$icon is not res/icon-$size.png"
  got=$(identify -format '%m %wx%h' "$icon" 2>/dev/null || echo unreadable)
  [ "$got" = "PNG ${size}x${size}" ] || fail "$icon is '$got', not a ${size}x${size} PNG"
done

# Nothing besides those seven files.
expected=$(printf '%s\n' bin/tq7conf share/applications/tq7conf.desktop \
  share/icons/hicolor/256x256/apps/tq7conf.png share/icons/hicolor/48x48/apps/tq7conf.png \
  share/icons/hicolor/32x32/apps/tq7conf.png share/icons/hicolor/24x24/apps/tq7conf.png \
  share/icons/hicolor/16x16/apps/tq7conf.png | sort)
found=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$found" = "$expected" ] || fail "installed files differ: $(printf '%s\n' "$found" | tr '\n' ' ')"

[ "$failures" -eq 0 ] || exit 1
echo "install: every file in place"
