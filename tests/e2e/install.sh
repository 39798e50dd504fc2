# Installs into a temporary prefix and checks what a user gets there: the
# installed program starts and shows its window, the desktop entry, the folder
# actions, the manual page and the metainfo are valid and found, the icon comes
# in every hicolor size, and nothing else is installed.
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
  share/kio/servicemenus/tq7conf.desktop share/file-manager/actions/tq7conf.desktop \
  share/nemo/actions/tq7conf.nemo_action \
  share/doc/tq7conf/copyright share/doc/tq7conf/changelog.gz | sort)
# and the window's library where the build makes one (a shared toolkit),
if [ -f "$BUILD_DIR/tq7window.so" ]; then
  libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$BUILD_DIR/CMakeCache.txt")
  expected=$(printf '%s\n%s\n' "$expected" "$libdir/tq7conf/tq7window.so" | sort)
fi
# and a catalog for each language of po/LINGUAS
for language in $(grep -v '^#' "$TESTS_DIR/../po/LINGUAS"); do
  expected=$(printf '%s\n%s\n' "$expected" "share/locale/$language/LC_MESSAGES/tq7conf.mo" | sort)
done
found=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$found" = "$expected" ] || fail "installed files differ: $(printf '%s\n' "$found" | tr '\n' ' ')"

# The desktop entry: valid, with the keys a menu, a task bar and a file manager's
# "Open with" on a folder need, and starting the installed program by its path.
# It claims no file type: as the only entry for folders it would open every folder.
entry="$prefix/share/applications/tq7conf.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
for line in "Type=Application" "Name=Tessaran Q7 configurator" "Exec=$prefix/bin/tq7conf %f" \
    "Icon=tq7conf" "Categories=Utility;" "StartupWMClass=TQ7conf"; do
  grep -qxF "$line" "$entry" || fail "desktop entry lacks the line: $line"
done
grep -q '^Keywords=.\+;$' "$entry" || fail "desktop entry has no Keywords"
# In the desktop's language too, and the installed program finds its catalogs.
grep -qxF 'Name[de]=Tessaran-Q7-Konfigurator' "$entry" || fail "desktop entry has no German name"
help=$(env -u LANGUAGE LANG=de_DE.UTF-8 "$prefix/bin/tq7conf" --help | head -n 1)
[ "$help" = "Aufruf: tq7conf [ORDNER]" ] || fail "the installed program's help in German: $help"
! grep -q '^MimeType=' "$entry" || fail "desktop entry claims a file type: $(grep '^MimeType=' "$entry")"

# The folder actions. Debian's desktop-file-validate knows none of these formats
# (it rejects the keys KDE's service menus need), so each is checked here by its
# own rules: a key file of groups and Key=Value lines, the keys that its file
# manager reads, and the installed program with the field code for one folder.
keyFileErrors() { # file
  awk '/^$/ || /^#/ { next }
       /^\[[^][]+\]$/ { if (seen[$0]++) print FILENAME ": group twice: " $0; group = $0; next }
       /^[A-Za-z0-9-]+(\[[A-Za-z_@.]+\])?=/ { if (group == "") print FILENAME ": key before any group: " $0
                                            split($0, kv, "="); if (keys[group, kv[1]]++) print FILENAME ": key twice: " $0; next }
       { print FILENAME ": not a key file line: " $0 }' "$1"
}
# The value of key $3 in group $2 of file $1.
keyValue() { awk -v group="[$2]" -v key="$3" '/^\[/ { inside = $0 == group; next }
  inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"; }
checkAction() { # file, then group|key|value triples
  file="$prefix/share/$1"
  shift
  errors=$(keyFileErrors "$file")
  [ -z "$errors" ] || fail "$errors"
  for triple in "$@"; do
    group=${triple%%|*}; rest=${triple#*|}; key=${rest%%|*}; want=${rest#*|}
    got=$(keyValue "$file" "$group" "$key")
    [ "$got" = "$want" ] || fail "$file: [$group] $key is '$got', not '$want'"
  done
}
name="Set the recorder's time here"
checkAction kio/servicemenus/tq7conf.desktop "Desktop Entry|Type|Service" \
  "Desktop Entry|X-KDE-ServiceTypes|KonqPopupMenu/Plugin" "Desktop Entry|MimeType|inode/directory;" \
  "Desktop Entry|Actions|setRecorderTime;" "Desktop Action setRecorderTime|Name|$name" \
  "Desktop Action setRecorderTime|Exec|$prefix/bin/tq7conf %f" "Desktop Action setRecorderTime|Icon|tq7conf"
checkAction file-manager/actions/tq7conf.desktop "Desktop Entry|Type|Action" "Desktop Entry|Name|$name" \
  "Desktop Entry|Profiles|folder;" "Desktop Entry|Icon|tq7conf" "X-Action-Profile folder|MimeTypes|inode/directory;" \
  "X-Action-Profile folder|SelectionCount|=1" "X-Action-Profile folder|Exec|$prefix/bin/tq7conf %f"
# Nemo's %F is the selection's path (its %f is only the file's name).
checkAction nemo/actions/tq7conf.nemo_action "Nemo Action|Active|true" "Nemo Action|Name|$name" \
  "Nemo Action|Selection|s" "Nemo Action|Extensions|dir;" "Nemo Action|Quote|double" \
  "Nemo Action|Exec|$prefix/bin/tq7conf %F" "Nemo Action|Icon-Name|tq7conf"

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
# The project has no homepage of its own, which Debian 13's appstream warns of
# (url-homepage-missing, see docs/building.md): that one warning is let through.
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 \
  || ! grep -E '^ *[EW]: ' "$work/appstream.log" | grep -qv ':~: url-homepage-missing$' \
  || fail "appstreamcli: $(cat "$work/appstream.log")"
grep -q '<launchable type="desktop-id">tq7conf.desktop</launchable>' \
  "$prefix/share/metainfo/io.github.tq7conf.metainfo.xml" || fail "metainfo does not launch tq7conf.desktop"

# The installed program runs: its window comes up, Escape ends it with 0.
"$prefix/bin/tq7conf" &
app=$!
expectMainWindow "the installed program shows no window"
kill -0 $app 2>/dev/null || fail "the installed program ended with its window up"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
