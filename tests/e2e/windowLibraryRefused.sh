# Where the window is a library of its own, a start that cannot have it says why in
# one line and exits 1, whether the library is missing beside the program or is one
# of another version; the next start finds the guard free.
. "$TESTS_DIR/e2e/lib/common.sh"

if [ "$toolkitObject" = "$TQ7CONF" ]; then
    echo "SKIP: the window is part of the program here"
    exit 77
fi
mkdir "$work/alone" "$work/other"
cp "$TQ7CONF" "$work/alone/tq7conf"
cp "$TQ7CONF" "$work/other/tq7conf"
cp "$BUILD_DIR/tests/otherVersionWindow.so" "$work/other/tq7window.so"

# folder | the line
cases="alone|tq7conf: cannot load the window's library: $work/alone/tq7window.so: cannot open shared object file: No such file or directory
other|tq7conf: cannot load the window's library: $work/other/tq7window.so is of version 0.0.0.0, this program of $TQ7_VERSION"
while IFS='|' read -r folder expected; do
    for start in first again; do
        code=0
        "$work/$folder/tq7conf" "$work/cwd" >"$work/stdout" 2>"$work/stderr" || code=$?
        [ "$code" = 1 ] || fail "$folder, $start start: exit code $code"
        [ "$(cat "$work/stderr")" = "$expected" ] || fail "$folder, $start start: \"$(cat "$work/stderr")\""
        [ ! -s "$work/stdout" ] || fail "$folder, $start start: wrote to stdout"
    done
    echo "$folder: $(cat "$work/stderr")"
done <<CASES
$cases
CASES
echo "ok"
