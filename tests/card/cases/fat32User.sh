# FAT32 as udisks2 mounts a card for the desktop user: the card pulled at
# "Success" holds the new line, with --now and with the window, on an empty
# card and on one that held the file; the file's attributes and its name's
# case survive a Write.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
for mode in now window; do
    successCase vfat "$vfatUser" $user $mode card
    successCase vfat "$vfatUser" $user $mode card time.txt
done
successCase vfat "$vfatUser" $user now card time.txt hsa
successCase vfat "$vfatUser" $user now card TIME.TXT
finish
