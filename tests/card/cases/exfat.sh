# exFAT as udisks2 mounts a card for the desktop user: the card pulled at
# "Success" holds the new line (--now and the window, empty card and existing
# file), an existing "TIME.TXT" keeps its name, and a full card gives
# "Failure" and keeps the old line.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
for mode in now window; do
    successCase exfat "$exfatUser" $user $mode card
    successCase exfat "$exfatUser" $user $mode card time.txt
done
successCase exfat "$exfatUser" $user now card TIME.TXT
failureCase exfat "$exfatUser" $user now card full "No space left on device"
finish
