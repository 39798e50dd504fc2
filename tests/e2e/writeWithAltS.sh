# Alt+S in a fresh directory writes today's date with the default options and reports success.
# The program says nothing on the way.
. "$TESTS_DIR/e2e/lib/common.sh"

# The form takes the clock at start: a minute may turn between the start and the window.
before=$(date '+%Y-%m-%d %H:%M')
"$TQ7CONF" >"$work/stdout" 2>"$work/stderr" &
app=$!
expectMainWindow
sendKeys "$window" alt+s
expectDialog '^Success$' "no Success dialog"
after=$(date '+%Y-%m-%d %H:%M')

[ -f time.txt ] || fail "time.txt not written"
line=$(cat time.txt)
case "$line" in
    "$before:00 motion:0 Y0Y"$(printf '\r') | "$after:00 motion:0 Y0Y"$(printf '\r')) ;;
    *) fail "unexpected line: $(od -c time.txt | head -3)" ;;
esac
[ "$(wc -l < time.txt)" -eq 1 ] || fail "more than one line"

sendKeys "$dialog" Return
sleep 0.3
noWindowNamed '^Success$' || fail "dialog still shown after Enter"
sendKeys "$window" Escape
expectExitZero $app
[ ! -s "$work/stdout" ] && [ ! -s "$work/stderr" ] || fail "output: $(cat "$work/stdout" "$work/stderr")"
echo "ok"
