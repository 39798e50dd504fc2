# A Write tidies only its own leftovers: the user's own files that look like a
# temporary file (an old ".time.txt.backup", a link, a pipe, a second name of a
# file, a large one) and any file of another user survive it, in a shared
# folder any user may change and in a sticky one, for a user and for root. An
# old leftover of the writing user goes.
set -eu
: "${TQ7CONF:?the program under test}"
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root, to act as two test users"; exit 77; }
work=$(mktemp -d /tmp/tq7others.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
alice=61001
mallory=61002
as() { user=$1; shift; setpriv --reuid=$user --regid=$user --clear-groups "$@"; }

failures=0
check() {  # description, then the condition's command
    what=$1
    shift
    if "$@"; then echo "ok $what"; else echo "FAIL: $what: $(ls -lA "$folder" | tail -n +2 | tr '\n' ';')" >&2; failures=$((failures + 1)); fi
}
holds() { [ "$(cat "$folder/$1" 2>/dev/null)" = "$2" ]; }
absent() { [ ! -e "$folder/$1" ] && [ ! -L "$folder/$1" ]; }

# folder mode, writer (a uid; 0 is root)
for setup in "1777 0" "1777 $alice" "0777 $alice" "0777 0"; do
    mode=${setup% *}
    writer=${setup#* }
    folder=$work/$mode-$writer
    mkdir -m "$mode" "$folder"
    # Another user's, one of each kind, all old enough to be taken for leftovers.
    as $mallory sh -c "cd '$folder' && printf 'mallory\n' > .time.txt.Mall5j && ln -s time.txt .time.txt.L1nkyU"
    # The writer's own look-alikes.
    as $writer sh -c "cd '$folder' && printf 'notes\n' > .time.txt.backup && mkfifo .time.txt.P1peAk &&
        printf 'kept\n' > .time.txt.Tw0n4b && ln .time.txt.Tw0n4b notes.txt &&
        head -c 10000 /dev/zero > .time.txt.Big0L2 && printf 'old line\r\n' > .time.txt.LeftaG"
    touch -h -d '1 hour ago' "$folder"/.time.txt.Mall5j "$folder"/.time.txt.Tw0n4b "$folder"/.time.txt.Big0L2 \
        "$folder"/.time.txt.LeftaG "$folder"/.time.txt.backup
    code=0
    as $writer "$TQ7CONF" --now "$folder" >/dev/null 2>"$work/err" || code=$?
    name="writer $writer in a $mode folder"
    check "$name: --now succeeds" [ $code = 0 ]
    check "$name: another user's file survives" holds .time.txt.Mall5j mallory
    check "$name: another user's link survives" [ -L "$folder/.time.txt.L1nkyU" ]
    check "$name: the user's old .time.txt.backup survives" holds .time.txt.backup notes
    check "$name: the user's pipe survives" [ -p "$folder/.time.txt.P1peAk" ]
    check "$name: a file with a second name survives" holds .time.txt.Tw0n4b kept
    check "$name: a file larger than a line survives" [ "$(stat -c %s "$folder/.time.txt.Big0L2")" = 10000 ]
    check "$name: the user's own old leftover goes" absent .time.txt.LeftaG
done
[ $failures = 0 ] || { echo "FAIL: $failures checks" >&2; exit 1; }
echo ok
