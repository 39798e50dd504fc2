# The chooser's answer is taken byte for byte but for the one end of line zenity
# adds, so a folder whose name ends in a newline is the one chosen; a chosen
# folder that has gone by the time the window takes it is said in a dialog, and
# the window stays in its folder. A zenity of the test's own answers.
. "$TESTS_DIR/e2e/lib/common.sh"

mkdir "$work/bin"
cat >"$work/bin/zenity" <<'SH'
#!/bin/sh
cat "$TQ7_ANSWER"
SH
chmod +x "$work/bin/zenity"
newlineFolder="$work/ends in a newline
"
mkdir "$newlineFolder"

TQ7_ANSWER="$work/answer" PATH="$work/bin:$PATH" "$TQ7CONF" &
app=$!
expectMainWindow

printf '%s\n' "$newlineFolder" >"$work/answer"
sendKeys "$window" alt+f
writeWhenAllowed "$window" "$newlineFolder"
[ ! -e time.txt ] || fail "Write went into the working directory, not the folder chosen"

printf '%s\n' "$work/gone" >"$work/answer"
sendKeys "$window" alt+f
expectDialog '^Choose the folder for time.txt$' "no dialog for a chosen folder that is gone"
sendKeys "$dialog" Return
retry 100 "the dialog stays" noWindowNamed '^Choose the folder for time.txt$'
writeWhenAllowed "$window" "$newlineFolder"  # still there
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
