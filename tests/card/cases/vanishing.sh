# The card pulled while the Write syncs, on FAT32 and on exFAT as udisks2
# mounts them for the desktop user, and during the first sync on FAT32 mounted
# "sync" and on exFAT: the reason is always the card's, an I/O error.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
vanishingCase vfat "$vfatUser" $user card
vanishingCase exfat "$exfatUser" $user card
vanishingCase vfat "sync,$vfatUser" $user card fsync
vanishingCase exfat "$exfatUser" $user card fsync
finish
