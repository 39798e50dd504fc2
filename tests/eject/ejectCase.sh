# Inside the card guest: udev, the system bus, polkit and udisks2 as a desktop
# runs them, five FAT32 cards in USB readers and one in a built-in (virtio)
# reader, mounted by udisks2, and the program's eject (ejectProbe) on each:
# ejected and powered off; busy while programs hold a file or a folder on it,
# then ejected once they let go; ejected from a reader that cannot be powered
# off; a desktop user's own card unmounted though the reader may not be
# powered off; not permitted for another user; the window's Eject in its
# Success dialog, after a Write; no service without udisksd and without a
# system bus.
. "$CARD_LIB"
probe=/tmp/ejectProbe
cp "$BUILD_DIR/card/ejectProbe" $probe && chmod 755 $probe

# The cards, formatted before udev looks at them.
for name in card busy denied builtin user window; do
    device=$(cardDevice $name)
    mkfs.vfat -F 32 -n "$(echo $name | tr a-z A-Z)" "$device" >/dev/null
done

# The case runs in a chroot of the guest, where systemd's tools would do nothing.
export SYSTEMD_IGNORE_CHROOT=1
/lib/systemd/systemd-udevd --daemon >/tmp/udevd.log 2>&1
udevadm trigger --action=add
udevadm settle --timeout=30

# The system bus as Debian's, without activation: a service runs only when started here.
mkdir -p /run/dbus
cat >/tmp/bus.conf <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <auth>EXTERNAL</auth>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <includedir>/usr/share/dbus-1/system.d</includedir>
</busconfig>
CONF
dbus-daemon --config-file=/tmp/bus.conf --fork --nopidfile
# polkit with one rule: the desktop user (uid 1000, or nobody where there is
# none) may mount cards, as at a desktop's seat; powering off a reader is left
# to the default rules, which refuse it to a user at no seat.
desktopUser=$(getent passwd 1000 | cut -d: -f1)
desktopUser=${desktopUser:-nobody}
desktopIds=$(id -u "$desktopUser"):$(id -g "$desktopUser")
mount -t tmpfs -o "mode=700,uid=$(id -u polkitd)" tmpfs /etc/polkit-1/rules.d
cat >/etc/polkit-1/rules.d/10-desktop.rules <<RULES
polkit.addRule(function(action, subject) {
    if (subject.user == "$desktopUser" && action.id.indexOf("org.freedesktop.udisks2.filesystem-mount") == 0)
        return polkit.Result.YES;
});
RULES
/usr/lib/polkit-1/polkitd --no-debug >/tmp/polkitd.log 2>&1 &
/usr/libexec/udisks2/udisksd >/tmp/udisksd.log 2>&1 &
udisks=$!
tries=100
until udisksctl status >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || { failed "udisksd does not answer: $(cat /tmp/udisksd.log)"; finish; }
    sleep 0.2
done

# Mounts card NAME through udisks2 as root, or as the user uid:gid $2,
# trying for up to 10 s while udisksd takes in the devices; sets device and
# point, or says why not in /tmp/mount.err.
mountCard() {
    device=$(cardDevice "$1")
    tries=50
    until said=$(if [ -n "${2:-}" ]; then asUser "$2" udisksctl mount --no-user-interaction -b "$device"
                 else udisksctl mount --no-user-interaction -b "$device"; fi 2>&1); do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || { echo "$said" >/tmp/mount.err; return 1; }
        sleep 0.2
    done
    point=$(echo "$said" | sed -n 's/^Mounted .* at \(.*\)$/\1/p' | sed 's/\.$//')
    [ -n "$point" ] && mountpoint -q "$point"
}
mounted() { grep -q "^$1 " /proc/mounts; }
# Runs the probe on folder $2 as user $1 (root or uid:gid); sets said.
eject() {
    if [ "$1" = root ]; then
        said=$($probe "$2" 2>&1) || true
    else
        said=$(asUser "$1" $probe "$2" 2>&1) || true
    fi
}

name="a USB card ejected"
if ! mountCard card; then
    failed "$name: udisks2 did not mount it: $(cat /tmp/mount.err)"
else
    disk=${device#/dev/}
    eject root "$point/"
    tries=100  # the reader leaves the bus once powered off
    while [ -e "/sys/block/$disk" ] && [ $tries -gt 0 ]; do tries=$((tries - 1)); sleep 0.1; done
    if [ "$said" != ejected ]; then
        failed "$name: $said"
    elif mounted "$device"; then
        failed "$name: still mounted"
    elif [ -e "/sys/block/$disk" ]; then
        failed "$name: unmounted, but the reader is still on"
    else
        pass "$name: unmounted and its reader powered off"
    fi
fi

name="a busy card"
if ! mountCard busy; then
    failed "$name: udisks2 did not mount it: $(cat /tmp/mount.err)"
else
    echo held >"$point/held.txt"
    sleep 600 3<"$point/held.txt" &
    holder=$!
    (cd "$point" && exec tail -f /dev/null) &
    inside=$!
    tries=50
    until [ "$(readlink /proc/$inside/cwd)" = "$point" ] || [ $tries = 0 ]; do tries=$((tries - 1)); sleep 0.1; done
    eject root "$point"
    case $said in
    "failed: The card is busy: "*" still use files on it. Close them, then eject again.")
        case $said in
        *sleep*tail* | *tail*sleep*) pass "$name, a file open and a folder in use: $said" ;;
        *) failed "$name: not both programs named: $said" ;;
        esac ;;
    *) failed "$name, a file open and a folder in use: $said" ;;
    esac
    kill $inside
    wait $inside 2>/dev/null || true
    eject root "$point"
    case $said in
    "failed: The card is busy: sleep still uses a file on it. Close sleep, then eject again.")
        if mounted "$device"; then pass "$name, a file open: $said"; else failed "$name: unmounted though busy"; fi ;;
    *) failed "$name, a file open: $said" ;;
    esac
    kill $holder
    wait $holder 2>/dev/null || true
    eject root "$point"
    if [ "$said" = ejected ] && ! mounted "$device"; then
        pass "$name: ejected once the programs have let go"
    else
        failed "$name: after the programs let go: $said"
    fi
fi

name="a card in a built-in reader"
if ! mountCard builtin; then
    failed "$name: udisks2 did not mount it: $(cat /tmp/mount.err)"
else
    eject root "$point"
    if [ "$said" != ejected ]; then
        failed "$name: $said"
    elif mounted "$device"; then
        failed "$name: still mounted"
    elif [ ! -e "/sys/block/${device#/dev/}" ]; then
        failed "$name: the reader is gone, though it cannot be powered off"
    else
        pass "$name: unmounted, the reader stays (it cannot be powered off)"
    fi
fi

name="a desktop user's card"
if ! mountCard user "$desktopIds"; then
    failed "$name: udisks2 did not mount it: $(cat /tmp/mount.err)"
else
    eject "$desktopIds" "$point"
    if [ "$said" != ejected ]; then  # unmounted, it can be removed: the reader's power is no failure
        failed "$name: $said"
    elif mounted "$device"; then
        failed "$name: still mounted"
    else
        pass "$name, who may not power off its reader: ejected"
    fi
fi

name="a card mounted by another user"
if ! mountCard denied; then
    failed "$name: udisks2 did not mount it: $(cat /tmp/mount.err)"
else
    eject 1:1 "$point"  # daemon, whom no rule lets unmount another's card
    if [ "$said" != "failed: The system does not permit you to eject this card." ]; then
        failed "$name: $said"
    elif ! mounted "$device"; then
        failed "$name: unmounted though not permitted"
    else
        pass "$name: $said"
    fi
fi

name="the window's Eject"
heldDevice=$device heldPoint=$point  # the card mounted by another user, for the steps without a service
if [ -z "${TQ7CONF:-}" ]; then
    failed "$name: no TQ7CONF"
elif ! mountCard window; then
    failed "$name: udisks2 did not mount it: $(cat /tmp/mount.err)"
else
    . "${CARD_LIB%/*}/cardWrite.sh"
    disk=${device#/dev/}
    startScreen
    mkdir -p /root/windowHome
    # Given the card: the other user's card is mounted too, and a start from home would offer both.
    (cd /root/windowHome && HOME=/root/windowHome exec "$TQ7CONF" "$point") >/tmp/window.log 2>&1 &
    app=$!
    if ! waitForCardWindow; then
        failed "$name: no window: $(cat /tmp/window.log)"
    else
        writeUntilDialog 6 5
        # Eject sits at the left of Close, which has the keyboard: Shift+Tab, then Space.
        [ "$outcome" != Success ] || xdotool windowfocus --sync "$dialog" key shift+Tab space
        said=$(timeout 60 xdotool search --sync --onlyvisible --name '^Eject$' 2>/dev/null | head -n 1)
        tries=100
        while [ -e "/sys/block/$disk" ] && [ $tries -gt 0 ]; do tries=$((tries - 1)); sleep 0.1; done
        if [ "$outcome" != Success ]; then
            failed "$name: the Write said ${outcome:-nothing}"
        elif [ -z "$said" ]; then
            failed "$name: no Eject dialog after Eject; the card is $(mounted "$device" && echo mounted || echo unmounted)"
        elif mounted "$device"; then
            failed "$name: the dialog came, but the card is still mounted"
        elif [ -e "/sys/block/$disk" ]; then
            failed "$name: unmounted, but the reader is still on"
        else
            pass "$name: after Success, the card unmounted, its reader powered off, and the Eject dialog up"
        fi
        [ -z "$said" ] || xdotool windowfocus --sync "$said" key Return
        dialog=""
        closeAndQuit
    fi
fi
device=$heldDevice point=$heldPoint

noService="failed: The card cannot be ejected: the system's disk service does not answer. Use Eject in your file manager; time.txt is already safely on the card."
kill $udisks
wait $udisks 2>/dev/null || true
eject root "$point"
if [ "$said" = "$noService" ] && mounted "$device"; then
    pass "no udisksd: $said"
else
    failed "no udisksd: $said"
fi
said=$(DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/none $probe "$point" 2>&1) || true
if [ "$said" = "$noService" ]; then
    pass "no system bus: $said"
else
    failed "no system bus: $said"
fi
[ "$failures" = 0 ] || for log in udevd udisksd polkitd; do
    [ ! -s /tmp/$log.log ] || { echo "--- $log:"; tail -n 20 /tmp/$log.log; }
done
finish
