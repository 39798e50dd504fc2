# The command line, run without a screen while a process that never answers
# holds the guard: the options and a refused folder end at once, touching no
# running instance; "--" ends the options, so "--help" after it is a folder.
. "$TESTS_DIR/e2e/lib/common.sh"

mkdir card ./--help
: > card/time.txt
holdGuard
env -u DISPLAY "$TQ7CONF" --help >"$work/usage" 2>/dev/null || fail "--help did not exit with 0"

# exit code | standard output | first line of standard error | what follows on standard error | arguments, split at ","
# ("" is one empty argument)
# ("usage" stands for the text of --help, "try" for the one line that points to it,
# RUNTIME for $XDG_RUNTIME_DIR; the waits of the last case are the guard's 5 seconds)
failures=0
while IFS='|' read -r code out err rest arguments; do
    [ -n "$code" ] || continue
    oldIFS=$IFS
    IFS=,
    set -f
    set -- $arguments
    set +f
    [ "$arguments" != '""' ] || set -- ""
    IFS=$oldIFS
    got=0
    env -u DISPLAY timeout 20 "$TQ7CONF" "$@" >"$work/out" 2>"$work/err" || got=$?
    sed 1d "$work/err" >"$work/errRest"
    problem=""
    [ "$got" = "$code" ] || problem="$problem exit code $got;"
    case $out in
        usage) cmp -s "$work/out" "$work/usage" || problem="$problem standard output is not the usage;" ;;
        version) [ "$(head -n 1 "$work/out")" = "tq7conf $TQ7_VERSION" ] && grep -q '^License MIT: ' "$work/out" ||
            problem="$problem standard output is not the version with the licence;" ;;
        *) [ "$(cat "$work/out")" = "$out" ] || problem="$problem standard output '$(cat "$work/out")';" ;;
    esac
    first=$(head -n 1 "$work/err" | sed "s|$XDG_RUNTIME_DIR|RUNTIME|")
    [ "$first" = "$err" ] || problem="$problem standard error begins '$first';"
    case $rest in
        try) [ "$(cat "$work/errRest")" = "Try 'tq7conf --help' for more information." ] ||
            problem="$problem standard error does not go on with the one line pointing to --help;" ;;
        *) [ ! -s "$work/errRest" ] || problem="$problem standard error has more than one line;" ;;
    esac
    if [ -n "$problem" ]; then
        echo "FAIL tq7conf $arguments:$problem" >&2
        failures=$((failures + 1))
    else
        echo "ok tq7conf $arguments"
    fi
done <<'CASES'
0|usage|||--help
0|version|||--version
0|usage|||card,--help
2||tq7conf: unknown option --bogus|try|--bogus
2||tq7conf: unknown option -x|try|card,-x
2||tq7conf: only one folder can be given|try|card,card
2||tq7conf: the folder name is empty||""
2||tq7conf: cannot use "no such folder" as the folder: No such file or directory||no such folder
2||tq7conf: "card/time.txt" is not a folder||card/time.txt
1||tq7conf: another instance holds the guard in RUNTIME but did not answer within 5 seconds||--,--help
CASES
[ $failures -eq 0 ] || fail "$failures command lines went wrong"
echo "ok"
