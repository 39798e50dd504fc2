# Helpers of the case scripts that runGuest.sh runs inside the guest (sourced).
# A case reports each check with pass/failed and ends with `finish`, which
# exits 1 when any check failed.

# The line to the host (the second serial port) stays open: what arrives
# while no one holds it open is lost.
exec 8<>/dev/ttyS1
# The case's own output, for the reports of commands whose output goes elsewhere.
exec 7>&1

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

# Whether process $1 still runs (a zombie has ended: the shell may not have
# reaped it yet).
running() {
    runningState=$(sed -n 's/^[0-9]* (.*) \(.\) .*/\1/p' "/proc/$1/stat" 2>/dev/null)
    [ -n "$runningState" ] && [ "$runningState" != Z ]
}

# Runs a command that must end within SECONDS, with its exit status. One that
# does not is stuck in the kernel, where no signal reaches it, and nothing the
# case does after it can be trusted: what the blocked tasks wait on, the
# requests the disks still hold and device-mapper's state go to the case's
# output, and the case ends there, failed (call it in the case's own shell).
# A watcher beside the command waits out the time, so a command that ends
# costs no polling.
within() {
    withinSeconds=$1
    shift
    withinStuck=
    trap 'withinStuck=yes' USR1
    "$@" &
    withinPid=$!
    (
        # Told to go before its timer started, $! is still the command's.
        trap '[ "$!" = "$withinPid" ] || kill "$!" 2>/dev/null; exit 0' TERM
        sleep "$withinSeconds" &
        wait "$!"
        running "$withinPid" || exit 0
        echo "FAIL: stuck for more than $withinSeconds s: $*"
        hangReport 2>&1
        kill -USR1 $$
    ) >&7 &
    withinWatcher=$!
    wait "$withinPid"
    withinStatus=$?
    if [ -n "$withinStuck" ]; then
        failures=$((failures + 1))
        finish >&7
    fi
    kill "$withinWatcher" 2>/dev/null
    wait "$withinWatcher" 2>/dev/null  # killed before its trap was set: no "Terminated"
    trap - USR1
    return "$withinStatus"
}

# What a stuck command waits on (within).
hangReport() {
    echo "== blocked tasks (sysrq w)"
    echo "tq7conf-hang-report" >/dev/kmsg
    # On the console too, which the host writes itself: the stuck task may be
    # holding the share that this report's own commands come from.
    echo 7 >/proc/sys/kernel/printk
    echo w >/proc/sysrq-trigger
    dmesg | sed -n '/tq7conf-hang-report/,$p' | tail -n +2
    echo "== tasks not running"
    for task in /proc/[0-9]*; do
        state=$(sed -n 's/^[0-9]* (.*) \(.\) .*/\1/p' "$task/stat" 2>/dev/null)
        case $state in D | Z | T)
            echo "${task#/proc/} $(cat "$task/comm" 2>/dev/null) $state $(cat "$task/wchan" 2>/dev/null)"
            sed 's/^/    /' "$task/stack" 2>/dev/null ;;
        esac
    done
    echo "== device-mapper"
    dmsetup table 2>&1
    dmsetup status 2>&1
    dmsetup info -c 2>&1
    echo "== requests in flight (read write), and blk-mq's own"
    mountpoint -q /sys/kernel/debug || mount -t debugfs debugfs /sys/kernel/debug 2>/dev/null
    for block in /sys/block/*; do
        disk=${block##*/}
        echo "$disk $(cat "$block/inflight")"
        for list in /sys/kernel/debug/block/"$disk"/hctx*/busy /sys/kernel/debug/block/"$disk"/hctx*/dispatch \
            /sys/kernel/debug/block/"$disk"/requeue_list; do
            [ -r "$list" ] && sed "s|^|    ${list#/sys/kernel/debug/block/}: |" "$list"
        done
    done
    echo "== mounts"
    grep -v -e ' 9p ' -e ' tmpfs ' -e ' proc ' -e ' sysfs ' /proc/mounts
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
