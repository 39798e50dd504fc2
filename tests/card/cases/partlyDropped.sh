# Cards that lose part of what they are written, as worn cards do. One keeps
# its data but loses its folder's and FAT's writes (a worn card's most
# rewritten blocks): "Success" only where the card, mounted afresh, holds the
# new line, "Failure" with the reason that the card did not keep it otherwise;
# a rename's entry is read back from the card's device, which root may read,
# and a rewrite in place moves no entry. One loses its data writes: "Failure",
# and the old line stays. One corrupts them: "Failure" saying that the card's
# time.txt may be damaged.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
metadataCase vfat32 "$vfatUser" $user card now old
metadataCase vfat32 "$vfatUser" $user card window old
metadataCase vfat32 "" 0:0 card now none
metadataCase vfat32 "" 0:0 card window short
metadataCase vfat16 "" 0:0 card now short
metadataCase vfat16 "$vfatUser" $user card now old
metadataCase exfat "$exfatUser" $user card now old
metadataCase exfat "" 0:0 card now none
metadataCase exfat "" 0:0 card window short
dataCase vfat32 "$vfatUser" $user card now old drop_writes
dataCase vfat32 "" 0:0 card now short drop_writes
dataCase vfat16 "$vfatUser" $user card window none drop_writes
dataCase exfat "$exfatUser" $user card now old drop_writes
dataCase exfat "$exfatUser" $user card now short drop_writes
dataCase vfat32 "$vfatUser" $user card now old "corrupt_bio_byte 1 w 0 0"
dataCase exfat "$exfatUser" $user card now old "corrupt_bio_byte 1 w 0 0"
finish
