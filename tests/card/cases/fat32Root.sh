# FAT32 mounted with root's defaults, the program run as root: the card pulled
# at "Success" holds the new line (--now and the window, empty card and
# existing file); a full card and a read-only mount give "Failure" and keep
# the old line.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
for mode in now window; do
    successCase vfat "" 0:0 $mode card
    successCase vfat "" 0:0 $mode card time.txt
done
failureCase vfat "" 0:0 now card full "No space left on device"
failureCase vfat "" 0:0 now card read-only "Read-only file system"
failureCase vfat "" 0:0 window card read-only "Read-only file system"
finish
