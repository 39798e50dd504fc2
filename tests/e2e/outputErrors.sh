# What --help, --version and --now print goes to a standard output that may
# fail: a full device or a closed descriptor gives one line on standard error
# and exit code 1, as GNU tools do; a working one exit code 0.
set -eu
: "${TQ7CONF:?the program under test}"
work=$(mktemp -d /tmp/tq7out.XXXXXX)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/card"

failures=0
for arguments in --help --version "--now $work/card"; do
    for output in full closed working; do
        code=0
        case $output in
        full) $TQ7CONF $arguments >/dev/full 2>"$work/err" || code=$? ;;
        closed) $TQ7CONF $arguments >&- 2>"$work/err" || code=$? ;;
        working) $TQ7CONF $arguments >"$work/out" 2>"$work/err" || code=$? ;;
        esac
        problem=""
        if [ $output = working ]; then
            [ "$code" = 0 ] || problem="exit code $code"
            [ -s "$work/out" ] && [ ! -s "$work/err" ] || problem="$problem; nothing on standard output, or something on standard error"
        else
            [ "$code" = 1 ] || problem="exit code $code"
            [ "$(wc -l < "$work/err")" -eq 1 ] && grep -q '^tq7conf: write error' "$work/err" ||
                problem="$problem; standard error: '$(cat "$work/err")'"
        fi
        if [ -n "$problem" ]; then
            echo "FAIL tq7conf $arguments, standard output $output: $problem" >&2
            failures=$((failures + 1))
        else
            echo "ok tq7conf $arguments, standard output $output"
        fi
    done
done
[ $failures -eq 0 ] || { echo "FAIL: $failures cases" >&2; exit 1; }
echo "ok"
