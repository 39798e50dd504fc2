# Values from the file are shown corrected at start and written corrected; others are kept as read.
. "$TESTS_DIR/e2e/lib/common.sh"

check() {
    printf '%s\r\n' "$1" > time.txt
    "$TQ7CONF" &
    app=$!
    expectMainWindow "no main window for: $1"
    writeAndQuit "$window" $app
    [ "$written" = "$2" ] || fail "read '$1', wrote '$written', expected '$2'"
}

check "1999-13-32 24:60:59 motion:3 N1N" "2000-01-01 00:00:00 motion:1 N1N"
check "12345-02-31 23:59:07 motion:0 Y0N trailing" "12345-02-01 23:59:00 motion:0 Y0N"  # no Feb 31
# The date splits at every "-": an empty year, month 5, day 0.
check "-5-0-0 -1:-1:00 motion:0 y2Y" "2000-05-01 00:00:00 motion:0 N1Y"
echo "ok"
