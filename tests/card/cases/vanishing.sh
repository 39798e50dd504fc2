# The card pulled during a Write, on FAT32 and on exFAT as udisks2 mounts them
# for the desktop user: during the rewrite in place and its read-back, during a
# rename, and during the first sync on FAT32 mounted "sync" and on exFAT; and
# the card unmounted lazily by another program before the read-back. The
# reason is always the card's, an I/O error, or after the read-back that the
# card may hold the new line, or for the unmounted card "No such device".
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
vanishingCase vfat "$vfatUser" $user card write
vanishingCase vfat "$vfatUser" $user card read-back
vanishingCase exfat "$exfatUser" $user card read-back
vanishingCase vfat "$vfatUser" $user card unmount
vanishingCase vfat "$vfatUser" $user card rename
vanishingCase exfat "$exfatUser" $user card rename
vanishingCase vfat "sync,$vfatUser" $user card fsync
vanishingCase exfat "$exfatUser" $user card fsync
finish
