# Installs into a temporary prefix and checks what a user gets there: the
# installed program starts and shows its window, the desktop entry, the manual
# page and the metainfo are valid and found, the icon comes in every hicolor
# size, and nothing else is installed.
. "$TESTS_DIR/e2e/lib/common.sh"
: "${BUILD_DIR:?}"
prefix="$work/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"

# Nothing besides these files.
expected=$(printf '%s\n' bin/tq7conf share/applications/tq7conf.desktop \
  share/icons/hicolor/256x256/apps/tq7conf.png share/icons/hicolor/48x48/apps/tq7conf.png \
  share/icons/hicolor/32x32/apps/tq7conf.png share/icons/hicolor/24x24/apps/tq7conf.png \
  share/icons/hicolor/16x16/apps/tq7conf.png share/man/man1/tq7conf.1.gz \
  share/metainfo/io.github.tq7conf.metainfo.xml \
  share/doc/tq7conf/copyright share/doc/tq7conf/changelog.gz | sort)
found=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$found" = "$expected" ] || fail "installed files differ: $(printf '%s\n' "$found" | tr '\n' ' ')"

# The desktop entry: valid, with the keys a menu, a task bar and a file manager's
# "Open with" on a folder need, and starting the installed program by its path.
entry="$prefix/share/applications/tq7conf.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
for line in "Type=Application" "Name=Tessaran Q7 configurator" "Exec=$prefix/bin/tq7conf %f" \
    "Icon=tq7conf" "Categories=Utility;" "MimeType=inode/directory;" "StartupWMClass=TQ7conf"; do
  grep -qxF "$line" "$entry" || fail "desktop entry lacks the line: $line"
done
grep -q '^Keywords=.\+;$' "$entry" || fail "desktop entry has no Keywords"

# The icon in each size, a PNG of that size.
for size in 256 48 32 24 16; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tq7conf.png"
  got=$(identify -format '%m %wx%h' "$icon" 2>/dev/null || echo unreadable)
  [ "$got" = "PNG ${size}x${size}" ] || fail "$icon is '$got', not a ${size}x${size} PNG"
done

# The manual page: man finds it in the prefix, and it is clean roff naming the program.
page=$(man -M "$prefix/share/man" -w tq7conf 2>&1) || fail "man does not find tq7conf: $page"
[ "$page" = "$prefix/share/man/man1/tq7conf.1.gz" ] || fail "man finds $page"
gzip -dc "$page" >"$work/tq7conf.1" || fail "$page is no gzip file"
lint=$(mandoc -T lint "$work/tq7conf.1" 2>&1) || fail "mandoc: $lint"
[ -z "$lint" ] || fail "mandoc: $lint"
mandoc -T ascii "$work/tq7conf.1" | sed 's/.\x08//g' | grep -q 'tq7conf.*--now' || fail "the page shows no tq7conf --now"

# The metainfo, validated together with the entry it launches.
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 \
  || fail "appstreamcli: $(cat "$work/appstream.log")"
grep -q '<launchable type="desktop-id">tq7conf.desktop</launchable>' \
  "$prefix/share/metainfo/io.github.tq7conf.metainfo.xml" || fail "metainfo does not launch tq7conf.desktop"

# The installed program runs: its window comes up, Escape ends it with 0.
"$prefix/bin/tq7conf" &
app=$!
window=$(waitForMainWindow)
[ -n "$window" ] || fail "the installed program shows no window"
kill -0 $app 2>/dev/null || fail "the installed program ended with its window up"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
