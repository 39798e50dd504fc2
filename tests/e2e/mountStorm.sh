# A storm of mount changes (2,000 mounts made one after another, the table growing
# to 2,000 entries) costs the running window under a second of CPU: the changes are
# told a few times a second, not once each, and each telling reads the whole table.
# Needs root and mount namespaces; skipped otherwise.
. "$TESTS_DIR/e2e/lib/ownMounts.sh"
. "$TESTS_DIR/e2e/lib/common.sh"

mount --make-rprivate /
storm="$work/storm"
mkdir "$storm"
mount -t tmpfs tmpfs "$storm"
trap 'umount -R "$storm" 2>/dev/null || true; cleanup' EXIT

"$TQ7CONF" &
app=$!
expectMainWindow

# User and system CPU time of process $1, in clock ticks.
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

before=$(cpuTicks $app)
i=0
while [ $i -lt 2000 ]; do
    mkdir "$storm/$i"
    mount -t tmpfs -o size=4k tmpfs "$storm/$i"
    i=$((i + 1))
done
sleep 1  # the last change told and read
after=$(cpuTicks $app)
ticks=$(getconf CLK_TCK)
echo "CPU of the window during 2000 mount changes: $((after - before)) ticks of $ticks a second"
[ $((after - before)) -lt "$ticks" ] || fail "the storm cost $((after - before)) ticks, a second is $ticks"
kill -0 $app || fail "the window is gone"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
