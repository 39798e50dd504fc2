# Without a screen the program says so in one line and exits non-zero, without
# crashing; a screen that goes away under the window ends it with one line and
# exit code 1, and the next start finds the guard free.
. "$TESTS_DIR/e2e/lib/common.sh"

# The line names the display that was tried and what the system said of it, or
# both variables where neither names one.
# environment | the line's beginning
cases="-u DISPLAY -u WAYLAND_DISPLAY|tq7conf: cannot open the display: neither WAYLAND_DISPLAY nor DISPLAY is set
-u WAYLAND_DISPLAY DISPLAY=:97|tq7conf: cannot open the display: DISPLAY=:97"
# A build that draws on Wayland too (FLTK 1.4) names the compositor it was asked for.
if ldd "$toolkitObject" | grep -q 'libwayland-client'; then
    cases="$cases
-u DISPLAY WAYLAND_DISPLAY=nowhere FLTK_BACKEND=wayland|tq7conf: cannot open the display: WAYLAND_DISPLAY=nowhere: No such file or directory"
fi
while IFS='|' read -r environment expected; do
    code=0
    # shellcheck disable=SC2086 # the environment's words
    env $environment "$TQ7CONF" 2>"$work/stderr" >"$work/stdout" || code=$?
    [ "$code" -ne 0 ] || fail "$environment: exit code 0 without a display"
    [ "$code" -lt 128 ] || fail "$environment: ended by a signal ($code)"
    [ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "$environment: stderr: $(cat "$work/stderr")"
    case "$(cat "$work/stderr")" in
        "$expected"*) ;;
        *) fail "$environment: \"$(cat "$work/stderr")\" instead of \"$expected\"" ;;
    esac
    [ ! -s "$work/stdout" ] || fail "$environment: wrote to stdout"
    cat "$work/stderr"
done <<CASES
$cases
CASES

# The guard was released: a start with a screen runs.
"$TQ7CONF" &
app=$!
expectMainWindow "no window after the start without a display"
sendKeys "$window" Escape
expectExitZero $app

"$TQ7CONF" 2>"$work/stderr" &
app=$!
expectMainWindow "no window for the screen to go away under"
kill "$xvfbPid"
retry 100 "the window's process stays without its screen" processEnded $app
code=0
wait $app || code=$?
[ "$code" = 1 ] || fail "exit code $code when the screen went away: $(cat "$work/stderr")"
[ "$(wc -l < "$work/stderr")" -eq 1 ] && grep -q 'connection to the display was lost' "$work/stderr" ||
    fail "stderr when the screen went away: $(cat "$work/stderr")"
cat "$work/stderr"
# Without DISPLAY: the screen's number is free now, and another test's server may take it.
code=0
env -u DISPLAY timeout 20 "$TQ7CONF" 2>"$work/stderr" || code=$?
grep -q 'cannot open the display' "$work/stderr" || fail "the start after the screen went away: exit $code, $(cat "$work/stderr")"
echo "ok"
