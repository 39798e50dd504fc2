# Helpers of the case scripts that runGuest.sh runs inside the guest (sourced).
# A case reports each check with pass/failed and ends with `finish`, which
# exits 1 when any check failed.

# The line to the host (the second serial port) stays open: what arrives
# while no one holds it open is lost.
exec 8<>/dev/ttyS1

# The cases run the program as other users too, who may not reach the build tree
# (a clone in a private folder): they all run a copy in the guest's /tmp.
if [ -n "${TQ7CONF:-}" ]; then
    cp "$TQ7CONF" /tmp/tq7conf && chmod 755 /tmp/tq7conf
    # with the window's library, where the build makes one
    library="$(dirname "$TQ7CONF")/tq7window.so"
    [ ! -f "$library" ] || { cp "$library" /tmp/tq7window.so && chmod 644 /tmp/tq7window.so; }
    TQ7CONF=/tmp/tq7conf
fi

failures=0
pass() { echo "ok: $*"; }
failed() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    [ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
    exit 0
}

# The /dev node of the disk that runGuest.sh attached as NAME (the serial
# number it carries), waiting up to 15 s for a USB disk to come up.
cardDevice() {
    tries=150
    while [ $tries -gt 0 ]; do
        for block in /sys/block/vd* /sys/block/sd*; do
            [ -e "$block" ] || continue
            # virtio has the serial beside the disk; a USB disk has it on the USB device, above the SCSI one
            path=$(readlink -f "$block/device")
            for candidate in "$block/serial" "$path/serial" "$path/../../../../serial"; do
                if [ -r "$candidate" ] && [ "$(cat "$candidate")" = "$1" ]; then
                    echo "/dev/${block##*/}"
                    return 0
                fi
            done
        done
        tries=$((tries - 1))
        sleep 0.1
    done
    echo "no disk $1" >&2
    return 1
}

# The card NAME taken out now: the host stops the machine, copies the disk's
# image as it is at this moment and lets the machine go on. Prints the
# copy's path ($CARD_WORK/copies/COPY.img).
cardCopy() {
    printf 'copy %s %s\n' "$1" "$2" >&8
    read -r answer <&8
    [ "$answer" = copied ] || { echo "the host did not copy $1: $answer" >&2; return 1; }
    echo "$CARD_WORK/copies/$2.img"
}

# A screen of its own for the window (DISPLAY is exported); any user may connect.
startScreen() {
    fifo=$(mktemp -u /tmp/display.XXXXXX)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" 2>/tmp/xvfb.log &
    read -r displayNumber <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$displayNumber"
}

# Runs a command as the user uid:gid given, with a runtime folder of that user's own.
asUser() {
    asUserIds=$1
    shift
    runtime=/run/user-${asUserIds%%:*}
    mkdir -p "$runtime"
    chown "$asUserIds" "$runtime"
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime setpriv --reuid="${asUserIds%%:*}" --regid="${asUserIds#*:}" --clear-groups "$@"
}
