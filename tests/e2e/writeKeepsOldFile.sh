# A Write that cannot be done says "Failure" at once and leaves "time.txt" byte for
# byte as it was, with no other file left behind; a link named time.txt is
# replaced by a plain file and what it pointed at stays as it was.
. "$TESTS_DIR/e2e/lib/common.sh"

old="2019-01-02 03:04:00 motion:1 N1N"

# What the folder holds: kinds and names, hidden files included, and the bytes of regular files.
folderState() {
    for name in $(ls -A); do
        if [ -L "$name" ]; then echo "link $name"
        elif [ -p "$name" ]; then echo "fifo $name"
        elif [ -d "$name" ]; then echo "folder $name: $(ls -A "$name")"
        else echo "file $name: $(tr -d '\r' < "$name")"
        fi
    done
}

check() { # kind, outcome, the command that makes time.txt, the command that starts the program
    kind=$1
    outcome=$2
    rm -rf ./* ./.[!.]* "$work/elsewhere"
    sh -c "$3" || fail "$kind: cannot make time.txt"
    before=$(folderState)
    sh -c "$4" &
    app=$!
    expectMainWindow "$kind: no main window"
    writeExpectingAndQuit "$outcome" "$window" $app
    after=$(folderState)
    if [ "$outcome" = Failure ]; then
        [ "$after" = "$before" ] || fail "$kind: the folder held
$before
and now holds
$after"
    fi
    echo "ok $kind: $outcome"
}

# SIGXFSZ ignored, so that the write itself fails; prlimit runs the program with the limit.
check "file size limit" Failure "printf '$old\r\n' > time.txt" 'trap "" XFSZ; exec prlimit --fsize=10 "$TQ7CONF"'
check "fifo" Failure "mkfifo time.txt" 'exec "$TQ7CONF"'
check "folder" Failure "mkdir time.txt && echo kept > time.txt/inside" 'exec "$TQ7CONF"'

check "link" Success "printf '$old\r\n' > '$work/elsewhere' && ln -s '$work/elsewhere' time.txt" 'exec "$TQ7CONF"'
[ ! -L time.txt ] && [ -f time.txt ] || fail "the link was not replaced by a file"
[ "$(tr -d '\r' < "$work/elsewhere")" = "$old" ] || fail "the link's target was written"
[ "$(ls -A)" = time.txt ] || fail "left behind: $(ls -A)"
echo "ok"
