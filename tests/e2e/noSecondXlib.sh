# A program linked with its own Xlib maps no shared X library at a window start: the
# toolkit's own opening of libXrandr.so.2 would bring the shared Xlib and xcb in beside
# it (most of a bare window's memory again) and hand the display to another Xlib.
. "$TESTS_DIR/e2e/lib/common.sh"

if ldd "$toolkitObject" | grep -q 'libX11'; then
    echo "SKIP: $TQ7CONF uses the shared Xlib"
    exit 77
fi
startWindow
shared=$(grep -oE '/[^ ]*lib(X[A-Za-z0-9]*|xcb)[^/ ]*\.so[^/ ]*$' "/proc/$app/maps" | sort -u)
[ -z "$shared" ] || fail "the window start mapped: $shared"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
