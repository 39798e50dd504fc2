# tq7conf --now writes the current time without a window: no display, no guard.
# Into a fresh folder (defaults), a folder with a valid line (its options kept,
# as the form shows them), a read-only folder (exit 1 with the system's reason).
set -eu
: "${TQ7CONF:?the program under test}"
work=$(mktemp -d /tmp/tq7now.XXXXXX)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The line written, without its CR LF; the date and time are the clock's, taken around the run.
now() {  # folder -> sets out, code, written
    before=$(date '+%Y-%m-%d %H:%M')
    code=0
    out=$(cd "$work" && "$TQ7CONF" --now "$1" 2>"$work/err") || code=$?
    after=$(date '+%Y-%m-%d %H:%M')
    written=$(tr -d '\r' <"$1/time.txt" 2>/dev/null || true)
}
clockLine() {  # the line must carry the clock of the run and the given options
    case "$1" in "$before:00 $2" | "$after:00 $2") ;; *) fail "line '$1' is not the clock with '$2'" ;; esac
}

mkdir "$work/fresh"
now "$work/fresh"
[ "$code" = 0 ] || fail "fresh folder: exit $code: $(cat "$work/err")"
clockLine "$out" "motion:0 Y0Y"
[ "$written" = "$out" ] || fail "printed '$out' but wrote '$written'"
[ "$(tail -c 2 "$work/fresh/time.txt" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "no CR LF line end"
[ ! -e "$XDG_RUNTIME_DIR/TQ7conf.lock" ] || fail "--now took the one-instance guard"

mkdir "$work/kept"
printf '2019-01-02 03:04:00 motion:7 N1N\r\n' >"$work/kept/time.txt"
now "$work/kept"
[ "$code" = 0 ] || fail "valid line: exit $code"
clockLine "$out" "motion:1 N1N"
[ "$written" = "$out" ] || fail "printed '$out' but wrote '$written'"

mkdir "$work/relative"
(cd "$work" && "$TQ7CONF" --now relative >/dev/null) || fail "relative folder: exit $?"
[ -f "$work/relative/time.txt" ] || fail "relative folder not written"

(cd "$work/fresh" && rm time.txt && "$TQ7CONF" --now >/dev/null) || fail "working directory: exit $?"
[ -f "$work/fresh/time.txt" ] || fail "--now without a folder did not write the working directory"

if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    asUser="setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
    asUser=""
fi
mkdir -m 555 "$work/readonly"
code=0
(cd "$work" && $asUser "$TQ7CONF" --now "$work/readonly" >"$work/out" 2>"$work/err") || code=$?
[ "$code" = 1 ] || fail "read-only folder: exit $code"
grep -q "time.txt: Permission denied$" "$work/err" || fail "no reason: '$(cat "$work/err")'"
[ "$(wc -l <"$work/err")" = 1 ] || fail "more than one line: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "a line printed for a failed write"
[ -z "$(ls -A "$work/readonly")" ] || fail "read-only folder holds $(ls -A "$work/readonly")"
echo "ok"
