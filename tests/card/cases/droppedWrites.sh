# A card that drops writes in silence, on FAT32 and exFAT as udisks2 mounts
# them for the desktop user and on FAT32 with root's defaults: "Failure", with
# the reason that the card did not keep the line, and the old line on the card;
# the window's Write says "Failure" too.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
droppingCase vfat "$vfatUser" $user card
droppingCase vfat "$vfatUser" $user card window
droppingCase vfat "" 0:0 card
droppingCase exfat "$exfatUser" $user card
finish
