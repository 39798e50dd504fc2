# Folders that refuse part of a Write, for an ordinary user (root passes every
# folder's permissions):
# - one that takes no new file (mode 0555): time.txt is rewritten in place; a
#   step that fails there (the write, the cut to length, the sync, injected by
#   strace) gives "Failure" and leaves the old line byte for byte, never the new
#   line with the old one's tail; without a failure it holds the new line alone.
# - one the user may change but not list (mode 0300): the Write still syncs,
#   through the file (its fsync and the file system's syncfs), before --now
#   exits 0.
set -eu
: "${TQ7CONF:?the program under test}"
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root, to act as a test user and to trace one"; exit 77; }
command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null || { echo "SKIP: no strace here"; exit 77; }
work=$(mktemp -d /tmp/tq7closed.XXXXXX)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
alice=61001
asAlice() { setpriv --reuid=$alice --regid=$alice --clear-groups "$@"; }
# Longer than any new line, so that the rewrite must cut it.
old='2019-01-02 03:04:00 motion:1 N1N and a tail longer than the line'
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

folder=$work/noNewFile
# injected failure (strace's -e inject, or none), the outcome expected
for injection in "ftruncate:error=EIO" "fsync:error=EIO" "pwrite64:error=EIO" "pwrite64:error=ENOSPC:when=1" none; do
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$folder"
    mkdir "$folder"
    printf '%s\r\n' "$old" > "$folder/time.txt"
    cp "$folder/time.txt" "$work/old"
    chown -R $alice:$alice "$folder"
    chmod 555 "$folder"
    before=$failures
    code=0
    if [ $injection = none ]; then
        asAlice "$TQ7CONF" --now "$folder" >"$work/out" 2>"$work/err" || code=$?
    else
        strace -f -o /dev/null -e inject=$injection \
            setpriv --reuid=$alice --regid=$alice --clear-groups "$TQ7CONF" --now "$folder" >"$work/out" 2>"$work/err" || code=$?
    fi
    got=$(tr -d '\r' < "$folder/time.txt")
    if [ $injection = none ]; then
        [ $code = 0 ] && [ "$got" = "$(cat "$work/out")" ] ||
            fail "in place: exit $code, time.txt holds '$got', --now printed '$(cat "$work/out")' $(cat "$work/err")"
        [ "$(ls -A "$folder")" = time.txt ] || fail "in place left: $(ls -A "$folder")"
    else
        [ $code = 1 ] || fail "in place, $injection: exit $code"
        cmp -s "$work/old" "$folder/time.txt" || fail "in place, $injection: time.txt holds '$got'"
        grep -q "^tq7conf: .*time.txt: " "$work/err" || fail "in place, $injection: said '$(cat "$work/err")'"
    fi
    [ $failures != $before ] || echo "ok in place, $injection: exit $code, time.txt holds '$got' $(cat "$work/err")"
done

folder=$work/unlisted
mkdir "$folder"
printf '%s\r\n' "$old" > "$folder/time.txt"
chown -R $alice:$alice "$folder"
chmod 300 "$folder"
code=0
strace -f -o "$work/trace" -e trace=fsync,fdatasync,syncfs,sync \
    setpriv --reuid=$alice --regid=$alice --clear-groups "$TQ7CONF" --now "$folder" >"$work/out" 2>"$work/err" || code=$?
[ $code = 0 ] || fail "unlisted folder: exit $code: $(cat "$work/err")"
grep -qE '^[0-9]+ +fsync\([0-9]+\) += 0' "$work/trace" || fail "unlisted folder: no fsync of the file: $(cat "$work/trace")"
grep -qE '^[0-9]+ +syncfs\([0-9]+\) += 0' "$work/trace" || fail "unlisted folder: no syncfs: $(cat "$work/trace")"
chmod 700 "$folder"
[ "$(tr -d '\r' < "$folder/time.txt")" = "$(cat "$work/out")" ] || fail "unlisted folder: time.txt holds $(cat "$folder/time.txt")"
echo "ok a folder that cannot be listed: the file synced, and its file system: $(grep -cE 'sync' "$work/trace") syncs"
[ $failures = 0 ] || { echo "FAIL: $failures checks" >&2; exit 1; }
echo ok
