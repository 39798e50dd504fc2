# The system's words on the command line come in the user's script, as coreutils
# print them: in Japanese, Chinese (traditional) and Russian, in a UTF-8 locale
# and in one of the older character sets (EUC-JP, BIG5, KOI8-R, made here with
# localedef), never as "????" or transliterated.
. "$TESTS_DIR/e2e/lib/common.sh"

# The system's words for a folder that is not there, as ls says them in that environment.
systemWords() { env "$@" ls "$work/missing" 2>&1 | sed 's/.*: //'; }

mkdir "$work/locales"
failures=0
# The UTF-8 locales are those the test set generates; zh_TW's texts run in ja_JP's.
while IFS='|' read -r utf8 language locale charset; do
    [ -n "$locale" ] || continue
    environment="LANG=$utf8.UTF-8 LANGUAGE=$language"
    # Folder and file errors both print the system's words: a folder that is not
    # there, and a Write where time.txt is a folder.
    mkdir -p "$work/folder/time.txt"
    for folder in "$work/missing" "$work/folder"; do
        said=$(env -u LC_ALL -u LC_MESSAGES $environment "$TQ7CONF" --now "$folder" 2>&1 >/dev/null) || true
        words=$(case "$folder" in */missing) systemWords -u LC_ALL $environment ;;
            *) env -u LC_ALL $environment sh -c 'cd "$1" && cat time.txt' sh "$folder" 2>&1 | sed 's/.*: //' ;; esac)
        case "$words" in *[!\ -~]*) ;; *) fail "$language: ls prints no words of the script: $words" ;; esac
        case "$said" in
            *"$words"*) ;;
            *) echo "$language, UTF-8: \"$said\" lacks \"$words\""; failures=$((failures + 1)) ;;
        esac
        # The same line in the older character set is the UTF-8 one converted.
        localedef -i "$locale" -f "$charset" "$work/locales/$locale.$charset" 2>/dev/null ||
            [ -d "$work/locales/$locale.$charset" ] || fail "localedef cannot make $locale.$charset"
        old=$(env -u LC_ALL -u LC_MESSAGES LOCPATH="$work/locales" LANG="$locale.$charset" LANGUAGE="$language" \
            "$TQ7CONF" --now "$folder" 2>&1 >/dev/null | iconv -f "$charset" -t UTF-8) || true
        # (what the character set lacks, as KOI8-R's guillemets, in its nearest likeness)
        want=$(printf '%s' "$said" | iconv -f UTF-8 -t "$charset//TRANSLIT" | iconv -f "$charset" -t UTF-8)
        [ "$old" = "$want" ] || { echo "$language, $charset: \"$old\", not \"$want\""; failures=$((failures + 1)); }
    done
done <<'CASES'
ja_JP|ja|ja_JP|EUC-JP
ja_JP|zh_TW|zh_TW|BIG5
ru_RU|ru|ru_RU|KOI8-R
CASES
[ "$failures" -eq 0 ] || fail "$failures lines not in the user's script"
echo "ok"
