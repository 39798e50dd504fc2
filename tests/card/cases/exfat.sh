# exFAT as udisks2 mounts a card for the desktop user: the card pulled at
# "Success" holds the new line (--now and the window, empty card and existing
# file), an existing "TIME.TXT" keeps its name; a full card gives "Failure"
# and keeps the old line where that is of another length than the new one
# (a new file is needed), and takes the new line where it has its length (a
# rewrite in place).
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
successCases exfat "$exfatUser" $user
successCase exfat "$exfatUser" $user now card TIME.TXT
failureCase exfat "$exfatUser" $user now card full "No space left on device"
successCase exfat "$exfatUser" $user now card time.txt "" full
finish
