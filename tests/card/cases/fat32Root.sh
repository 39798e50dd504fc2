# FAT32 mounted with root's defaults, the program run as root: the card pulled
# at "Success" holds the new line (--now and the window, empty card and
# existing file); a read-only mount, and a full card whose time.txt has
# another length than the new line, give "Failure" and keep the old line; a
# full card whose time.txt has the new line's length takes it in place.
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
successCases vfat "" 0:0
failureCase vfat "" 0:0 now card full "No space left on device"
successCase vfat "" 0:0 now card time.txt "" full
failureCase vfat "" 0:0 now card read-only "Read-only file system"
failureCase vfat "" 0:0 window card read-only "Read-only file system"
finish
