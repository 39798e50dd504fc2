# The installed desktop entry, opened on a folder as a file manager's "Open with"
# does (gio launch), starts the installed program there: Write lands in that folder.
. "$TESTS_DIR/e2e/lib/common.sh"
: "${BUILD_DIR:?}"
command -v gio >/dev/null || fail "gio is missing (package libglib2.0-bin)"

prefix="$work/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
mkdir "$work/card"
# No PATH to the prefix: the entry names the installed program itself.
PATH=/usr/bin:/bin gio launch "$prefix/share/applications/tq7conf.desktop" "$work/card" 2>"$work/gio.log" &
window=$(waitForMainWindow)
[ -n "$window" ] || fail "no main window: $(cat "$work/gio.log")"
program=$(pgrep -f "^$prefix/bin/tq7conf" | head -n 1)
[ -n "$program" ] || fail "the window is not the installed program's"

sendKeys "$window" alt+s
expectDialog '^Success$' "no Success dialog"
[ -f "$work/card/time.txt" ] || fail "nothing written into the folder"
[ ! -e time.txt ] || fail "written into the working directory"
sendKeys "$dialog" Return
sendKeys "$window" Escape
retry 100 "the installed program still runs" processEnded "$program"
echo "ok"
