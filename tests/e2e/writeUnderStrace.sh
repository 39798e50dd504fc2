# "Success" shows only once the line is on the storage: under strace, the new file
# is synced, renamed over time.txt within the one folder descriptor, the folder
# synced and the file synced again under its new name, in this order, and the
# dialog is not on the screen while the program is in the last of those syncs. Every sync is held back 2 s
# by strace, so the test can look at the screen meanwhile. A program killed just
# before its rename leaves the old time.txt as it was, and the next Write removes
# the hidden file it left, once that is no longer new. A sync that fails makes --now fail, and time.txt then
# holds the old line (before the rename) or the new one (after it), never anything
# else, with no hidden file left. A folder replaced by a link while the new file is
# synced does not lead the Write elsewhere: it ends in the folder where it began.
. "$TESTS_DIR/e2e/lib/common.sh"

skipWithoutStrace

trace="$work/trace"
strace -f -y -ttt -o "$trace" -e trace=fsync,fdatasync,rename,renameat,renameat2 \
    -e inject=fsync,fdatasync:delay_exit=2000000 "$TQ7CONF" &
tracer=$!
expectMainWindow
sendKeys "$window" alt+s

# The times at which no dialog was on the screen: each taken before a look that found none.
: > "$work/noDialog"
tries=600
until
    now=$(date +%s.%N)
    dialog=$(xdotool search --onlyvisible --name '^Success$' 2>/dev/null | head -n 1)
    [ -n "$dialog" ]
do
    echo "$now" >> "$work/noDialog"
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "no Success dialog"
    sleep 0.05
done
sendKeys "$dialog" Return
sendKeys "$window" Escape
expectExitZero $tracer

[ -s time.txt ] || fail "time.txt is empty"
# One line per step, "step time": the file's sync, the rename, the folder's sync, the moved file's sync.
folder=$(pwd -P)
steps=$(awk -v folder="$folder" '
    / fsync\(.*\/\.time\.txt\.[^\/]*>\) = 0/ { print "file", $2 }
    $0 ~ " renameat2?\\([0-9]+<" folder ">, \"\\.time\\.txt\\.[^\"]*\", [0-9]+<" folder ">, \"time\\.txt\"(, 0)?\\) = 0" { print "rename", $2 }
    $0 ~ " fsync\\([0-9]+<" folder "/time\\.txt>\\) = 0" { print "moved", $2 }
    $0 ~ " fsync\\([0-9]+<" folder ">\\) = 0" { print "folder", $2 }' "$trace")
[ "$(echo "$steps" | cut -d' ' -f1 | tr '\n' ' ')" = "file rename folder moved " ] ||
    fail "the steps were: $(echo $steps); the trace: $(cat "$trace")"
lastSync=$(echo "$steps" | awk '$1 == "moved" { print $2 }')
# A look that found no dialog after the last sync began: so the dialog came after it.
awk -v from="$lastSync" '$1 >= from { found = 1 } END { exit !found }' "$work/noDialog" ||
    fail "no look at the screen during the moved file's sync (from $lastSync); looks at $(tr '\n' ' ' < "$work/noDialog")"
echo "ok the syncs and the rename come before the dialog"

# The form corrects the month, so a Write would change the line.
old="2019-13-02 03:04:00 motion:1 N1N"
rm -f time.txt
printf '%s\r\n' "$old" > time.txt
strace -f -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=EIO:signal=SIGKILL \
    "$TQ7CONF" &
tracer=$!
expectMainWindow
sendKeys "$window" alt+s
retry 300 "the program was not killed at its rename" processEnded $tracer
[ "$(tr -d '\r' < time.txt)" = "$old" ] || fail "killed before the rename, time.txt holds $(od -c time.txt)"
echo "ok killed before the rename: time.txt as it was"

left=$(ls -A | grep -c '^\.time\.txt\.') || true
[ "$left" = 1 ] || fail "the killed Write left $left hidden files: $(ls -A)"
# A temporary file this young may belong to a Write at work: the clean-up waits for it to age.
touch -d '1 minute ago' .time.txt.*
startWindow
writeAndQuit "$window" $app
[ "$(ls -A)" = time.txt ] || fail "the next Write left: $(ls -A)"
echo "ok the next Write removed the hidden file"

# The first sync is the new file's, before the rename; the second the folder's,
# the third the moved file's, after it.
syncFails() { # which sync fails, what time.txt holds then (old or new)
    rm -f time.txt
    printf '%s\r\n' "$old" > time.txt
    status=0
    strace -o /dev/null -e trace=fsync -e inject=fsync:error=EIO:when=$1 "$TQ7CONF" --now . \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "sync $1 failed, but --now exited with $status"
    [ "$(cat "$work/err")" = "tq7conf: $(pwd -P)/time.txt: Input/output error" ] ||
        fail "sync $1 failed, --now said: $(cat "$work/err")"
    [ "$(ls -A)" = time.txt ] || fail "sync $1 failed and left: $(ls -A)"
    got=$(tr -d '\r' < time.txt)
    case $2 in
    old) [ "$got" = "$old" ] || fail "sync $1 failed before the rename, time.txt holds '$got'" ;;
    new) echo "$got" | grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:00 motion:1 N1N$' ||
        fail "sync $1 failed after the rename, time.txt holds '$got'" ;;
    esac
    echo "ok sync $1 fails: --now says so, time.txt holds the $2 line"
}
syncFails 1 old
syncFails 2 new
syncFails 3 new

# --now in a card's folder; while its first sync is held back, the folder moves away
# and a link to another folder takes its name.
card="$work/card"
makeCard "$card" "$old"
mkdir "$work/other"
strace -f -o /dev/null -e trace=fsync -e inject=fsync:delay_exit=2000000:when=1 \
    "$TQ7CONF" --now "$card" >"$work/out" 2>&1 &
tracer=$!
retry 300 "no hidden file appeared in the card's folder" hiddenFileIn "$card"
mv "$card" "$work/moved"
ln -s other "$card"
retry 300 "--now did not end" processEnded $tracer
status=0
wait $tracer || status=$?
[ "$status" = 0 ] || fail "--now exited with $status: $(cat "$work/out")"
[ -z "$(ls -A "$work/other")" ] || fail "the linked folder got: $(ls -A "$work/other")"
[ "$(ls -A "$work/moved")" = time.txt ] || fail "the moved folder holds: $(ls -A "$work/moved")"
[ "$(tr -d '\r' < "$work/moved/time.txt")" = "$(cat "$work/out")" ] ||
    fail "the moved folder's time.txt holds $(od -c "$work/moved/time.txt"), --now said $(cat "$work/out")"
echo "ok a folder swapped for a link midway: the Write ends where it began"
echo "ok"
