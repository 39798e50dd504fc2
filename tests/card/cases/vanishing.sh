# The card pulled while the Write syncs, on FAT32 and on exFAT as udisks2
# mounts them for the desktop user.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
vanishingCase vfat "$vfatUser" $user card
vanishingCase exfat "$exfatUser" $user card
finish
