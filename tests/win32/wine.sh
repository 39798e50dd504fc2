# The tools of the Windows checks, and the one Wine prefix they share. Sourced with
# $step (the check's name, for its messages) and $work (the shared work folder) set.
triplet=x86_64-w64-mingw32
fail() { echo "win32 $step: $*" >&2; exit 1; }
tool() {
  for candidate in "$@"; do
    command -v "$candidate" 2>/dev/null && return 0
  done
  fail "none of $* found (scripts/setup-debian installs it)"
}

# A Wine prefix of its own, made once: the first start of Wine takes a while. The
# server is stopped when the check ends.
startWine() {
  wine=$(tool wine64 /usr/lib/wine/wine64 wine)
  wineserver=$(tool wineserver /usr/lib/wine/wineserver)
  export WINEPREFIX="$work/wineprefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install Mono or Gecko
  trap '"$wineserver" -k 2>/dev/null || true' EXIT
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    echo "win32 $step: making the Wine prefix $WINEPREFIX"
    if ! timeout 600 "$wine" wineboot -i >"$work/wineboot.log" 2>&1; then
      cat "$work/wineboot.log" >&2
      fail "wineboot failed"
    fi
    "$wineserver" -w
    touch "$WINEPREFIX/.ready"
  fi
}

# Drive $1 (e:) as a link to folder $2, of Wine's type $3 (floppy: removable; hd: fixed).
# The mount manager reads the types when it starts, so the server starts again.
addDrive() {
  rm -f "$WINEPREFIX/dosdevices/$1"
  ln -s "$2" "$WINEPREFIX/dosdevices/$1"
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v "$1" /d "$3" /f >/dev/null 2>&1 || fail "cannot type drive $1"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
}

removeDrive() {
  rm -f "$WINEPREFIX/dosdevices/$1"
  "$wine" reg delete 'HKLM\Software\Wine\Drives' /v "$1" /f >/dev/null 2>&1 || true
}
