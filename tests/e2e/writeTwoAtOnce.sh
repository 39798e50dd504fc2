# Two Writes at once in one folder never disturb each other: 400 pairs of
# --now, each pair started together, all succeed, and time.txt holds the line
# of one of them, whole, with no temporary file left.
set -eu
: "${TQ7CONF:?the program under test}"
work=$(mktemp -d /tmp/tq7pairs.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/card"
printf '2019-01-02 03:04:00 motion:1 N1N\r\n' > "$work/card/time.txt"

# Ten pairs side by side at a time, the two of a pair released together. Each
# side waits on a pipe of its own: a release written to one pipe for both could
# be over before the second side opened it, which would then wait for ever.
pair() {
    for side in a b; do
        mkfifo "$work/go.$1$side.fifo"
        ( read -r _ < "$work/go.$1$side.fifo"; code=0
          "$TQ7CONF" --now "$work/card" > "$work/out.$1$side" 2>&1 || code=$?
          echo $code > "$work/code.$1$side" ) &
    done
}
for batch in $(seq 0 39); do
    for n in $(seq 0 9); do
        id=$((batch * 10 + n))
        pair $id
    done
    for n in $(seq 0 9); do
        id=$((batch * 10 + n))
        printf 'go\n' > "$work/go.${id}a.fifo"
        printf 'go\n' > "$work/go.${id}b.fifo"
    done
    wait
    rm -f "$work"/go.*
done

failed=$(grep -Lx 0 "$work"/code.* | wc -l)
pairs=$(ls "$work"/code.* | wc -l)
[ "$pairs" = 800 ] || { echo "FAIL: $pairs of 800 runs reported" >&2; exit 1; }
if [ "$failed" != 0 ]; then
    echo "FAIL: $failed of 800 runs failed, for example: $(cat "$(grep -Lx 0 "$work"/code.* | head -n 1 | sed 's/code/out/')")" >&2
    exit 1
fi
[ "$(ls -A "$work/card")" = time.txt ] || { echo "FAIL: left behind: $(ls -A "$work/card")" >&2; exit 1; }
line=$(tr -d '\r' < "$work/card/time.txt")
cat "$work"/out.* | grep -qxF "$line" || { echo "FAIL: time.txt holds '$line', which no run printed" >&2; exit 1; }
echo "ok 400 pairs at once all succeed; time.txt holds '$line'"
