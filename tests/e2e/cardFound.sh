# The program started as from the desktop menu (in the home folder, no FOLDER)
# with cards in the desktop's mount folder /media/$USER: tmpfs file systems,
# mounted in a mount namespace of the test's own, so that none outlives it.
# One card is written to, two are offered in the chooser, with none Write waits
# for a card, a card mounted later (or the same one put back) takes the window
# and brings it up, a FOLDER
# and another working directory are used as given, and a removed, full or
# read-only card makes Write fail. Needs root; skipped otherwise.
. "$TESTS_DIR/e2e/lib/ownMounts.sh"
. "$TESTS_DIR/e2e/lib/common.sh"

ownMediaFolder
media="/media/$(id -un)"
mkdir -p "$media"
export HOME="$work/cwd"

insert() { mkdir -p "$media/$1" && mount -t tmpfs -o "size=${2:-1m}" tmpfs "$media/$1"; }
eject() { umount "$media/$1" && rmdir "$media/$1"; }

# Starts the program here with arguments $@, and waits for its window ($app, $window).
start() {
    startWindow "$@"
}

# Writes with Alt+S and quits, then expects time.txt in folder $1 and in none of $2...
expectWrittenIn() {
    writeExpectingAndQuit Success "$window" $app
    [ -f "$1/time.txt" ] || fail "time.txt is not in $1"
    want=$1
    shift
    for other in "$@"; do
        [ ! -e "$other/time.txt" ] || fail "time.txt is in $other, not only in $want"
    done
    rm -f "$want/time.txt"
}

insert Q7
start
expectWrittenIn "$media/Q7" "$HOME"
echo "ok one card: written there"

start "$HOME"
expectWrittenIn "$HOME" "$media/Q7"
mkdir "$work/other"
(cd "$work/other" && exec "$TQ7CONF") &
app=$!
expectMainWindow "no main window in another folder"
expectWrittenIn "$work/other" "$media/Q7" "$HOME"
"$TQ7CONF" --now >/dev/null || fail "--now failed"
[ -f "$HOME/time.txt" ] && [ ! -e "$media/Q7/time.txt" ] || fail "--now without FOLDER left the working directory"
rm "$HOME/time.txt"
echo "ok a FOLDER, another working directory and --now are used as given"

insert SD
start
expectDialog '^Choose the card to write to$' "two cards, but no list of them"
xdotool windowfocus --sync "$dialog"
xdotool key --delay 50 Return  # nothing picked yet: OK waits
noWindowNamed '^Choose the card' && fail "the list took Return with no card picked"
xdotool key --delay 50 Down Down Return  # the second row: SD, mounted after Q7
retry 100 "the list stays" noWindowNamed '^Choose the card'
expectWrittenIn "$media/SD" "$media/Q7" "$HOME"
echo "ok two cards: the one picked in the list is written to"

eject Q7
eject SD
start
sendKeys "$window" Return
sleep 0.5
noSuccessDialog || fail "a start without a card wrote"
[ ! -e "$HOME/time.txt" ] || fail "a start without a card wrote into the home folder"
insert WAITED
sleep 1  # the mount is seen and the card's file read
expectWrittenIn "$media/WAITED" "$HOME"
eject WAITED
echo "ok no card: Write waits, and a card mounted then is written to"

start
coverWithWindow
insert LATER
retry 100 "a card mounted later did not bring the window up" hasFocus "$window"
kill $cover
expectWrittenIn "$media/LATER" "$HOME"
echo "ok a card mounted later: the window comes up and writes there"

start
coverWithWindow
eject LATER
sleep 1
insert LATER
retry 100 "the same card put back did not bring the window up" hasFocus "$window"
kill $cover
expectWrittenIn "$media/LATER" "$HOME"
echo "ok the same card put back: the window comes up"

start
eject LATER
sleep 1  # the mount table is read
sendKeys "$window" alt+s
sleep 0.5
noWindowNamed '^(Success|Failure)$' || fail "a removed card's Write ran"
sendKeys "$window" Escape
expectExitZero $app
[ ! -e "$HOME/time.txt" ] || fail "a removed card's Write went into the home folder"
echo "ok a removed card: Write waits"

# After an eject or a removal the one card still mounted is taken; a card
# mounted beside the one worked on shows in the footer and is not taken.
insert ONE
insert TWO
start "$media/ONE"
insert THREE
sleep 1
sendKeys "$window" alt+s
outcomeDialog=$(waitForWindow '^Success$')
[ -n "$outcomeDialog" ] || fail "no Success on ONE with THREE mounted beside it"
[ -f "$media/ONE/time.txt" ] && [ ! -e "$media/THREE/time.txt" ] || fail "a card mounted beside was taken"
sendKeys "$outcomeDialog" Return
eject THREE
eject ONE  # removed: TWO, the one card left, is taken
sleep 1.5
sendKeys "$window" alt+s
outcomeDialog=$(waitForWindow '^Success$')
[ -n "$outcomeDialog" ] || fail "no Success after ONE was removed"
[ -f "$media/TWO/time.txt" ] || fail "the card left, TWO, was not taken after ONE was removed"
sendKeys "$outcomeDialog" Return
sendKeys "$window" Escape
expectExitZero $app
eject TWO
echo "ok the one card left is taken; a card beside the one worked on is not"

insert FULL 16k
dd if=/dev/zero of="$media/FULL/fill" bs=4k 2>/dev/null || true
start
writeExpectingAndQuit Failure "$window" $app
eject FULL
insert LOCKED
mount -o remount,ro "$media/LOCKED"
start
writeExpectingAndQuit Failure "$window" $app
eject LOCKED
echo "ok a full and a read-only card: Failure"
echo "ok"
