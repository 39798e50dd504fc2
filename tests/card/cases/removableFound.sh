# A FAT32 card in a removable USB reader (usb-storage, removable=on), mounted
# outside the desktop's folders: the window started in the home folder without
# a FOLDER finds it by the device's removable flag, and Alt+S writes there.
# guest disks: usb:card:64
. "$CARD_LIB"
. "${CARD_LIB%/*}/cardWrite.sh"
startScreen
device=$(cardDevice card)
name="removable USB FAT32 card found from the home folder"
if [ "$(cat "/sys/block/${device#/dev/}/removable")" != 1 ]; then
    failed "$name: $device is not removable in sysfs"
    finish
fi
formatCard vfat "$device"
mount -t vfat -o "$vfatUser" "$device" $card
home=/home/alice
mkdir -p $home
chown $user $home
(cd $home && HOME=$home asUser $user "$TQ7CONF") >/tmp/window.log 2>&1 &
app=$!
if ! waitForCardWindow; then
    failed "$name: no window: $(cat /tmp/window.log)"
    kill $app 2>/dev/null
    finish
fi
writeUntilDialog 6 5
closeAndQuit
if [ "$outcome" != Success ]; then
    failed "$name: ${outcome:-no dialog}"
elif [ -e $home/time.txt ]; then
    failed "$name: written into the home folder"
elif ! validLine "$card/time.txt"; then
    failed "$name: the card holds '$(od -An -c "$card/time.txt" 2>&1 | head -c 120)'"
else
    pass "$name: written to the card"
fi
umount $card
finish
