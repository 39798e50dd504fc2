# The texts follow the language the environment asks for, as gettext reads it
# (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): the help and the usage errors, the
# window's title and the Write dialog. English asks for no catalog at all.
# The locales de_DE, ja_JP and ru_RU are those the test set generates.
. "$TESTS_DIR/e2e/lib/common.sh"

for l in de_DE ja_JP ru_RU; do
    locale -a | grep -qix "$l.utf-\{0,1\}8" || fail "the locale $l.UTF-8 is missing (scripts/setup-debian test makes it)"
done

# environment (split at ",") | first line of --help
failures=0
while IFS='|' read -r environment first; do
    [ -n "$environment" ] || continue
    got=$(IFS=,; env -u LANGUAGE -u LC_ALL -u LC_MESSAGES $environment "$TQ7CONF" --help | head -n 1)
    [ "$got" = "$first" ] || { echo "$environment: got \"$got\", not \"$first\""; failures=$((failures + 1)); }
done <<'CASES'
LANG=de_DE.UTF-8|Aufruf: tq7conf [ORDNER]
LANG=ja_JP.UTF-8|使い方: tq7conf [フォルダー]
LANG=ru_RU.UTF-8|Использование: tq7conf [ПАПКА]
LANG=C.UTF-8|Usage: tq7conf [FOLDER]
LANG=C|Usage: tq7conf [FOLDER]
LANG=C,LC_ALL=de_DE.UTF-8|Aufruf: tq7conf [ORDNER]
LANG=C,LC_MESSAGES=ru_RU.UTF-8|Использование: tq7conf [ПАПКА]
LANG=de_DE.UTF-8,LC_MESSAGES=C|Usage: tq7conf [FOLDER]
LANG=de_DE.UTF-8,LANGUAGE=ja|使い方: tq7conf [フォルダー]
LANG=de_DE.UTF-8,LANGUAGE=xx:ru|Использование: tq7conf [ПАПКА]
LANG=de_DE.UTF-8,LANGUAGE=en|Usage: tq7conf [FOLDER]
LANG=C.UTF-8,LANGUAGE=de|Usage: tq7conf [FOLDER]
LANG=ru_RU.UTF-8,LC_ALL=C|Usage: tq7conf [FOLDER]
CASES
[ "$failures" -eq 0 ] || fail "$failures environments got the wrong language"

# A usage error in German, still with exit code 2; --version keeps its first line
# and the copyright line as the program's version block has them.
code=0
env -u LANGUAGE LANG=de_DE.UTF-8 "$TQ7CONF" --bogus 2>"$work/err" || code=$?
[ "$code" -eq 2 ] || fail "--bogus: exit code $code"
[ "$(cat "$work/err")" = "tq7conf: unbekannte Option --bogus
„tq7conf --help“ zeigt weitere Informationen." ] || fail "--bogus in German: $(cat "$work/err")"
env -u LANGUAGE LANG=ja_JP.UTF-8 "$TQ7CONF" --version >"$work/version"
sed -n 1p "$work/version" | grep -q '^tq7conf [0-9]' || fail "--version's first line: $(sed -n 1p "$work/version")"
sed -n 2p "$work/version" | grep -q '^Copyright (C) ' || fail "--version's copyright line: $(cat "$work/version")"
sed -n 3p "$work/version" | grep -q '^ライセンス MIT' || fail "--version in Japanese: $(cat "$work/version")"

# Only a language other than English opens a catalog.
skipWithoutStrace
env -u LANGUAGE LANG=C.UTF-8 strace -f -e trace=open,openat,stat,newfstatat,access -o "$work/english" "$TQ7CONF" --help >/dev/null
! grep -E 'tq7conf\.mo|locale\.alias|/LC_MESSAGES' "$work/english" >/dev/null ||
    fail "English looked for a catalog: $(grep -E 'tq7conf\.mo|locale' "$work/english" | head -n 3)"
env -u LANGUAGE LANG=de_DE.UTF-8 strace -f -e trace=open,openat -o "$work/german" "$TQ7CONF" --help >/dev/null
grep -E '/de/LC_MESSAGES/tq7conf\.mo", O_RDONLY.* = [0-9]' "$work/german" >/dev/null ||
    fail "German did not open its catalog: $(grep tq7conf.mo "$work/german" | head -n 3)"

# The window and the Write dialog in German.
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$TQ7CONF" &
pid=$!
expectMainWindow
title=$(xprop -id "$window" WM_NAME)
case $title in
    *'"Tessaran-Q7-Konfigurator v'*) ;;
    *) fail "the window's title: $title" ;;
esac
writeExpectingAndQuit Erledigt "$window" "$pid"
echo "PASS"
