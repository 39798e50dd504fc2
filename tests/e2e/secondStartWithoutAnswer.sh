# A second start whose running instance never answers (here a process that only
# holds the guard) says so in one line and exits 1, showing nothing, also where
# a catalog's translation of that line is full of placeholders; when the guard
# comes free while a start waits, that start runs as the first instance.
. "$TESTS_DIR/e2e/lib/common.sh"

holdGuard
code=0
timeout 20 "$TQ7CONF" 2>"$work/stderr" || code=$?
[ "$code" = 1 ] || fail "exit code $code without an answer"
[ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "stderr: $(cat "$work/stderr")"
cat "$work/stderr"
[ -z "$(shownMainWindows)" ] || fail "a window is shown"

# gettext takes a LANGUAGE that climbs out of the catalogs' folder.
mkdir -p "$work/hostile/LC_MESSAGES"
cat >"$work/hostile.po" <<'PO'
msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "another instance holds the guard in %s but did not answer within %s second"
msgid_plural "another instance holds the guard in %s but did not answer within %s seconds"
msgstr[0] "%s %s %s %s %s %s %s %s %s %s %s %s %n"
msgstr[1] "%s %s %s %s %s %s %s %s %s %s %s %s %n"
PO
msgfmt -o "$work/hostile/LC_MESSAGES/tq7conf.mo" "$work/hostile.po"
catalogs=$(dirname "$TQ7CONF")/locale
[ -d "$catalogs" ] || catalogs=$(dirname "$TQ7CONF")/../share/locale
code=0
LC_ALL=de_DE.UTF-8 LANGUAGE=$(realpath --relative-to="$catalogs" "$work/hostile") timeout 20 "$TQ7CONF" \
    2>"$work/stderr" || code=$?
[ "$code" = 1 ] || fail "exit code $code with the hostile catalog: $(cat "$work/stderr")"
grep -q "^tq7conf: $XDG_RUNTIME_DIR 5 %s" "$work/stderr" || fail "the hostile catalog's line: $(cat "$work/stderr")"

"$TQ7CONF" &
app=$!
sleep 1
kill -0 $app || fail "the start did not wait for the guard"
kill $guardHolder
wait $guardHolder 2>/dev/null || true
expectMainWindow "the start that got the guard shows no window"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
