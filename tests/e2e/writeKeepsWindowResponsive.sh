# While a Write is held in a slow sync (strace holds every sync back 2 s
# as a slow card would), the window still redraws and takes keys, Write starts
# nothing more, and a second start's folder is taken at once and opened after the
# Write; the dialog comes only once the Write has ended.
. "$TESTS_DIR/e2e/lib/common.sh"

skipWithoutStrace

# The form corrects the month, so a Write changes the line.
old="2019-13-02 03:04:00 motion:1 N1N"
makeCard . "$old"
makeCard "$work/card" "2031-02-13 04:65:00 motion:0 Y0N"

slowSyncs() {
    strace -f -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=2000000 "$TQ7CONF" &
    tracer=$!
    expectMainWindow
}
noDialog() { noWindowNamed '^(Success|Failure)$'; }
pixels() { import -silent -window "$window" "rgb:$1"; }
# Waits for the Success dialog of the Write and closes it.
successAndClose() {
    expectDialog '^Success$' "no Success dialog after the Write"
    sendKeys "$dialog" Return
}

slowSyncs
sendKeys "$window" alt+s
retry 100 "the Write did not begin" hiddenFileIn .
sleep 0.3  # the footer has said that it writes
pixels "$work/steady"
# The Year input has the keyboard; the form is typed over while the Write syncs.
xdotool key --delay 20 ctrl+a
xdotool type --delay 20 2033
xdotool key --delay 20 alt+s  # Write is inactive: this starts no second Write
sleep 0.5
pixels "$work/typed"
noDialog || fail "the Write ended before the window was looked at: the syncs were not held"
! cmp -s "$work/steady" "$work/typed" || fail "the window did not redraw the typed year during the Write"
successAndClose
[ "$(tr -d '\r' < time.txt)" != "$old" ] || fail "the held Write did not write"
case $(tr -d '\r' < time.txt) in 2033-*) fail "the held Write wrote the year typed during it" ;; esac
sleep 0.5
noDialog || fail "a second dialog: the inactive Write started another Write"
# The next Write writes the year typed during the held one: the keys were taken.
writeAndQuit "$window" $tracer
case $written in 2033-*) ;; *) fail "the keys typed during the Write were lost: wrote '$written'" ;; esac
echo "ok the window redraws and takes keys while a Write syncs"

rm -f time.txt
makeCard . "$old"
slowSyncs
sendKeys "$window" alt+s
retry 100 "the Write did not begin" hiddenFileIn .
code=0
timeout 4 "$TQ7CONF" "$work/card" || code=$?
[ "$code" = 0 ] || fail "a second start during the Write exited with $code"
noDialog || fail "the Write ended before the hand-over: the syncs were not held"
successAndClose
written=$(tr -d '\r' < time.txt)
[ "$written" != "$old" ] || fail "the Write did not go to the folder it began in"
first=$written
writeAndQuit "$window" $tracer
[ "$written" = "$first" ] || fail "after the hand-over a Write went to the first folder: '$written'"
written=$(tr -d '\r' < "$work/card/time.txt")
[ "$written" = "2031-02-13 04:00:00 motion:0 Y0N" ] || fail "after the hand-over the card's file holds '$written'"
echo "ok a folder handed over during a Write is taken at once and opened after it"
echo "ok"
