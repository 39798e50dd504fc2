#!/bin/sh
# Configuring without a toolkit to build against stops, saying what to do, and
# never takes the build machine's own: a cross build for Windows without one,
# and a native build with the toolkit's places hidden.
set -eu
: "${SOURCE_DIR:?}"
work=$(mktemp -d /tmp/tq7configure.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# what | the message's words | cmake's arguments
while IFS='|' read -r what words arguments; do
  [ -n "$what" ] || continue
  code=0
  # shellcheck disable=SC2086 # the arguments are words
  cmake -S "$SOURCE_DIR" -B "$work/$what" -DTQ7_TESTS=OFF $arguments >"$work/$what.log" 2>&1 || code=$?
  if [ "$code" -eq 0 ]; then
    echo "FAIL $what: configured: $(grep -- '-- FLTK' "$work/$what.log" || true)"; failures=$((failures + 1))
  elif grep -q -- '^-- FLTK ' "$work/$what.log"; then
    echo "FAIL $what: took a toolkit: $(grep -- '^-- FLTK ' "$work/$what.log")"; failures=$((failures + 1))
  elif ! tr '\n' ' ' <"$work/$what.log" | tr -s ' ' | grep -q "$words"; then
    echo "FAIL $what: no message with \"$words\":"; cat "$work/$what.log"; failures=$((failures + 1))
  else
    echo "ok $what"
  fi
done <<CASES
cross|FLTK_DIR|-DCMAKE_TOOLCHAIN_FILE=$SOURCE_DIR/cmake/mingw-w64.cmake
native|scripts/setup-debian run|-DCMAKE_MAKE_PROGRAM=$(command -v make) -DCMAKE_C_COMPILER=$(command -v gcc) -DCMAKE_CXX_COMPILER=$(command -v g++) -DCMAKE_IGNORE_PATH=/usr/bin;/bin;/usr/local/bin;/usr/share/fltk;/usr/lib/x86_64-linux-gnu/cmake
CASES
[ "$failures" -eq 0 ]
