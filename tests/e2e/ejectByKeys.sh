# Eject from the keyboard, as a user meets it with a card (a tmpfs file system
# in the desktop's mount folder, which has no device to eject, so each Eject
# says why): Alt+E in the Success dialog, and Alt+E in the window again after
# that failed; a card pulled makes Write inactive, and Alt+E then does nothing.
# Needs root; skipped otherwise.
. "$TESTS_DIR/e2e/lib/ownMounts.sh"
. "$TESTS_DIR/e2e/lib/common.sh"

ownMediaFolder
card="/media/$(id -un)/Q7"
mkdir -p "$card"
mount -t tmpfs -o size=1m tmpfs "$card"
export HOME="$work/cwd"

startWindow
sendKeys "$window" alt+s
expectDialog '^Success$' "no Success dialog"
sendKeys "$dialog" alt+e
expectDialog '^Eject$' "Alt+E in the Success dialog did not eject"
noWindowNamed '^Success$' || fail "the Success dialog stays after Alt+E"
sendKeys "$dialog" Return
retry 100 "the Eject dialog stays" noWindowNamed '^Eject$'

for attempt in again "once more"; do
    sendKeys "$window" alt+e
    expectDialog '^Eject$' "Alt+E in the window did not eject $attempt"
    sendKeys "$dialog" Return
    retry 100 "the Eject dialog stays" noWindowNamed '^Eject$'
done

umount "$card"  # pulled; its mount point stays behind
sleep 1  # the mount table is read
sendKeys "$window" alt+e alt+s
sleep 0.5
noWindowNamed '^Eject$' || fail "Alt+E ejected a card that is gone"
noWindowNamed '^Success$' || fail "Write wrote into the mount point the card left"
[ ! -e "$card/time.txt" ] || fail "time.txt is in the mount point the card left"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
