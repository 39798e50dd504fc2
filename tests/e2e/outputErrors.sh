# What --help, --version and --now print goes to a standard output that may
# fail: a full device, a closed descriptor or a pipe whose reader has gone give
# one line on standard error that names standard output, and exit code 3; the
# file that --now wrote stays written. A working one gives exit code 0.
set -eu
: "${TQ7CONF:?the program under test}"
work=$(mktemp -d /tmp/tq7out.XXXXXX)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/card"

failures=0
for arguments in --help --version "--now $work/card"; do
    for output in full closed pipe working; do
        rm -f "$work/card/time.txt"
        code=0
        case $output in
        full) $TQ7CONF $arguments >/dev/full 2>"$work/err" || code=$? ;;
        closed) $TQ7CONF $arguments >&- 2>"$work/err" || code=$? ;;
        # the reader ends at once, long before the program prints
        pipe) code=$({ { sleep 1; code=0; $TQ7CONF $arguments 2>"$work/err" || code=$?; echo $code >&3; } | true; } 3>&1) ;;
        working) $TQ7CONF $arguments >"$work/out" 2>"$work/err" || code=$? ;;
        esac
        problem=""
        if [ $output = working ]; then
            [ "$code" = 0 ] || problem="exit code $code"
            [ -s "$work/out" ] && [ ! -s "$work/err" ] || problem="$problem; nothing on standard output, or something on standard error"
        else
            [ "$code" = 3 ] || problem="exit code $code"
            [ "$(wc -l < "$work/err")" -eq 1 ] && grep -q '^tq7conf: standard output: ' "$work/err" ||
                problem="$problem; standard error: '$(cat "$work/err")'"
        fi
        case $arguments in --now*)
            grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} ' "$work/card/time.txt" 2>/dev/null ||
                problem="$problem; time.txt not written" ;;
        esac
        if [ -n "$problem" ]; then
            echo "FAIL tq7conf $arguments, standard output $output: $problem" >&2
            failures=$((failures + 1))
        else
            echo "ok tq7conf $arguments, standard output $output: $(cat "$work/err")"
        fi
    done
done
[ $failures -eq 0 ] || { echo "FAIL: $failures cases" >&2; exit 1; }
echo "ok"
