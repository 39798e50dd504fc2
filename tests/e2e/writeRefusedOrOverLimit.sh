# A "time.txt" without any write bit gives "Failure" and stays byte for byte as it
# was, for root too, in the window and with --now. Under a file-size limit the
# signal does not end the program: the window shows "Failure", --now exits 1 with
# "File too large" on standard error, and neither leaves a hidden file behind.
. "$TESTS_DIR/e2e/lib/common.sh"

# The form corrects the month, so a Write would change the line.
old="2019-13-02 03:04:00 motion:1 N1N"

untouched() { # situation
    [ "$(ls -A)" = time.txt ] || fail "$1: left behind: $(ls -A)"
    [ "$(bytesOf time.txt)" = "$before" ] || fail "$1: time.txt changed to $(bytesOf time.txt)"
}

# The window under the limit $2 (in the shell's blocks; "unlimited" for none).
windowFails() { # situation, file-size limit
    sh -c 'ulimit -f "$1" && exec "$2"' sh "$2" "$TQ7CONF" &
    app=$!
    expectMainWindow "$1: no main window"
    writeExpectingAndQuit Failure "$window" $app
    untouched "$1"
    echo "ok $1: the window shows Failure"
}

# Standard error comes through a pipe: the limit would refuse a file for it too.
nowFails() { # situation, file-size limit, the reason due on standard error
    status=0
    err=$(sh -c 'ulimit -f "$1" && exec "$2" --now . 2>&1 >/dev/null' sh "$2" "$TQ7CONF") || status=$?
    [ "$status" = 1 ] || fail "$1: --now exited with $status ($err)"
    [ "$err" = "tq7conf: $(pwd -P)/time.txt: $3" ] || fail "$1: --now said: $err"
    untouched "$1"
    echo "ok $1: --now exits 1 with $3"
}

printf '%s\r\n' "$old" > time.txt
chmod 444 time.txt
before=$(bytesOf time.txt)
windowFails "read-only file as $(id -un)" unlimited
nowFails "read-only file as $(id -un)" unlimited "Permission denied"

chmod 644 time.txt
windowFails "a file-size limit of 0" 0
nowFails "a file-size limit of 0" 0 "File too large"
echo "ok"
