#!/bin/sh
# Builds the Debian package as make deb does and checks it as a user's
# system would take it: its control data, its contents, an install into a
# throwaway root, lintian, and the packaged program.
set -eu
: "${BUILD_DIR:?}"
work=$(mktemp -d /tmp/tq7deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$work/tq7conf_${version}_${arch}.deb"
# Built as make deb builds it: a tree of its own on the distribution's shared libraries.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
{ cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DTQ7_TESTS=OFF -DTQ7_STATIC=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr &&
  cmake --build "$work/build" -j "$(nproc)" &&
  cpack --config "$work/build/CPackConfig.cmake" -G DEB -B "$work"; } >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; exit 1; }
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb") in: $(ls "$work")"; exit 1; }

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tq7conf ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
field Maintainer | grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 2 ] || fail "no extended description"
depends=$(field Depends)
# Every shared library the program links comes from a package in Depends, however
# the toolkit is linked (dpkg-shlibdeps found them all).
dpkg-deb -x "$deb" "$work/extracted"
program="$work/extracted/usr/bin/tq7conf"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$work/build/CMakeCache.txt")
# The window's library, which the program loads to show the window: the toolkit is shared here.
windowLibrary="$work/extracted/usr/$libdir/tq7conf/tq7window.so"
[ -f "$windowLibrary" ] || fail "no window library at /usr/$libdir/tq7conf/tq7window.so"
# The package of a library path; dpkg knows /lib and /usr/lib apart on a merged /usr,
# and names the diversions of the merge (Debian 13) before the owner.
ownerOf() {
  for path in "$1" "$(readlink -f "$1")" "${1#/usr}" "/usr${1#/usr}"; do
    owner=$(dpkg -S "$path" 2>/dev/null | grep -v "^diversion " | head -n 1 | cut -d: -f1)
    [ -z "$owner" ] || { echo "$owner"; return; }
  done
}
dependsNames=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//')
for object in "$program" "$windowLibrary"; do
  [ -f "$object" ] || continue
  needed=$(objdump -p "$object" | awk '$1 == "NEEDED" { print $2 }')
  [ -n "$needed" ] || fail "$object links no shared library"
  for name in $needed; do
    # ldd gives "name => path", or the path alone for the dynamic loader.
    library=$(ldd "$object" | awk -v name="$name" '$1 == name { print $3 } $1 ~ "/" name "$" { print $1 }')
    [ -n "$library" ] || { fail "ldd does not resolve $name"; continue; }
    owner=$(ownerOf "$library")
    [ -n "$owner" ] || { fail "no package owns $name ($library)"; continue; }
    printf '%s\n' "$dependsNames" | grep -qxF "$owner" \
      || fail "$name is from $owner, which Depends lacks: $depends"
  done
done
# A start that only hands over loads no toolkit: the program itself links none.
! objdump -p "$program" | grep -q 'NEEDED *libfltk' || fail "the program itself links the toolkit"

# Contents: these files under /usr, owned by root, the program executable.
expected=$(sort <<EOF
-rwxr-xr-x root/root ./usr/bin/tq7conf
-rw-r--r-- root/root ./usr/$libdir/tq7conf/tq7window.so
-rw-r--r-- root/root ./usr/share/applications/tq7conf.desktop
-rw-r--r-- root/root ./usr/share/doc/tq7conf/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/tq7conf/copyright
-rw-r--r-- root/root ./usr/share/file-manager/actions/tq7conf.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/tq7conf.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/24x24/apps/tq7conf.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/tq7conf.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/tq7conf.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/tq7conf.png
-rw-r--r-- root/root ./usr/share/kio/servicemenus/tq7conf.desktop
-rw-r--r-- root/root ./usr/share/man/man1/tq7conf.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/io.github.tq7conf.metainfo.xml
-rw-r--r-- root/root ./usr/share/nemo/actions/tq7conf.nemo_action
EOF
)
for language in $(grep -v '^#' "$(dirname "$0")/../../po/LINGUAS"); do
  expected=$(printf '%s\n%s\n' "$expected" "-rw-r--r-- root/root ./usr/share/locale/$language/LC_MESSAGES/tq7conf.mo" | sort)
done
found=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
[ "$found" = "$expected" ] || fail "package contents differ:
$(printf '%s\n' "$expected" >"$work/expected"; printf '%s\n' "$found" | diff "$work/expected" - || true)"
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { print }' >"$work/dirs"
[ ! -s "$work/dirs" ] || fail "directories not 0755 root: $(cat "$work/dirs")"

# The entry starts the packaged program by its path, with the folder it is opened on.
grep -qxF 'Exec=/usr/bin/tq7conf %f' "$work/extracted/usr/share/applications/tq7conf.desktop" \
  || fail "entry: $(grep '^Exec=' "$work/extracted/usr/share/applications/tq7conf.desktop")"
# The manual page as Debian ships it: gzip without a name or time stamp.
gzip -t "$work/extracted/usr/share/man/man1/tq7conf.1.gz" || fail "manual page is no gzip file"
[ "$(od -An -tx1 -j4 -N4 "$work/extracted/usr/share/man/man1/tq7conf.1.gz" | tr -d ' ')" = 00000000 ] \
  || fail "manual page's gzip carries a time stamp"

# Installed by dpkg into an empty root with its own database, as on a system;
# the dependencies are the host's, so they are not checked there.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-depends -i "$deb" \
  >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Status} ${Version}\n' tq7conf \
  >"$work/status" 2>&1 || true
[ "$(cat "$work/status")" = "installed $version" ] || fail "dpkg status: $(cat "$work/status")"
[ -x "$root/usr/bin/tq7conf" ] || fail "no $root/usr/bin/tq7conf after dpkg -i"
dpkg --root="$root" --force-not-root --force-depends -r tq7conf \
  >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
left=$(find "$root" -path "$root/var" -prune -o ! -type d -print)
[ -z "$left" ] || fail "left after dpkg -r: $left"
dpkg --root="$root" --force-not-root --force-depends -i "$deb" \
  >"$work/dpkg.log" 2>&1 || fail "dpkg -i again: $(cat "$work/dpkg.log")"

# The program does not become the opener of folders. In the fresh root (no file
# manager) and in one with vifm (which declares folders, and sorts after tq7conf),
# xdg-mime's answer for inode/directory, after the desktop database is updated as
# the package's trigger does, is not tq7conf. Folder actions do not count as handlers.
opener() { # root
  update-desktop-database "$1/usr/share/applications" 2>"$work/udd.log" || fail "update-desktop-database: $(cat "$work/udd.log")"
  mkdir -p "$work/emptyHome"
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    HOME="$work/emptyHome" XDG_DATA_HOME="$work/emptyHome/.local/share" XDG_CONFIG_HOME="$work/emptyHome/.config" \
    XDG_DATA_DIRS="$1/usr/share" XDG_CONFIG_DIRS="$1/etc/xdg" xdg-mime query default inode/directory
}
got=$(opener "$root")
[ -z "$got" ] || fail "with no file manager, folders open with '$got'"
vifmRoot="$work/vifmRoot"
mkdir -p "$vifmRoot/var/lib/dpkg/updates" "$vifmRoot/var/lib/dpkg/info" "$vifmRoot/usr/share/applications"
: >"$vifmRoot/var/lib/dpkg/status"
# vifm's entry, as far as the file type goes.
printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=vifm' 'Exec=vifm %F' 'Terminal=true' \
  'MimeType=inode/directory;' >"$vifmRoot/usr/share/applications/vifm.desktop"
dpkg --root="$vifmRoot" --force-not-root --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 \
  || fail "dpkg -i beside vifm: $(cat "$work/dpkg.log")"
got=$(opener "$vifmRoot")
[ "$got" = vifm.desktop ] || fail "beside vifm, folders open with '$got'"

# The dependencies exist in the system's archive (or are installed).
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
  || fail "apt cannot install it: $(tail -n 5 "$work/apt.log")"

# lintian: no errors; its warnings and notes are printed for the log.
lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 \
  || fail "lintian reports errors: $(grep '^E:' "$work/lintian.log")"
grep -vx 'running with root privileges is not recommended!' "$work/lintian.log" || true

# The menu entry and the metainfo as their validators take them, the licence
# fields included.
desktop-file-validate "$work/extracted/usr/share/applications/tq7conf.desktop" >"$work/desktop.log" 2>&1 \
  || fail "desktop-file-validate: $(cat "$work/desktop.log")"
# Debian 13's validator also asks for a homepage, which the project does not
# have yet: that warning alone is let pass; any other warning or error fails.
appstreamcli validate --pedantic --no-net --explain \
  "$work/extracted/usr/share/metainfo/io.github.tq7conf.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || ! grep -E '^[EW]: ' "$work/appstream.log" | grep -qv ':~: url-homepage-missing$' \
  || fail "appstreamcli validate --pedantic: $(cat "$work/appstream.log")"
metainfo="$work/extracted/usr/share/metainfo/io.github.tq7conf.metainfo.xml"
grep -qx '  <project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no project licence MIT"
# The copyright file in the machine-readable form, with the licence's text.
copyright="$work/extracted/usr/share/doc/tq7conf/copyright"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" \
  && grep -qx 'License: Expat' "$copyright" && grep -q 'THE SOFTWARE IS PROVIDED "AS IS"' "$copyright" \
  || fail "the copyright file does not grant the MIT (Expat) licence in the machine-readable form"

# The packaged program answers without a display, with its version and licence.
out=$(env -u DISPLAY timeout 10 "$root/usr/bin/tq7conf" --version 2>&1) && code=0 || code=$?
[ "$code" = 0 ] && [ "$(printf '%s\n' "$out" | head -n 1)" = "tq7conf $version" ] \
  && printf '%s\n' "$out" | grep -q '^License MIT: ' \
  || fail "tq7conf --version gave exit $code and: $out"

[ "$failures" -eq 0 ] || exit 1
echo "package: $(basename "$deb") checked"
