#!/bin/sh
# Every catalog of po/LINGUAS translates every text of the sources: the template
# po/tq7conf.pot is what po/extract.sh makes of them now, and each catalog, merged
# with it, passes msgfmt's checks (format directives, plural forms, headers, one
# shortcut mark where the English text has one) with every message translated.
set -eu
src=${1:?usage: catalogsComplete.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

sh "$src/po/extract.sh" "$src" "$work/fresh.pot"
cmp -s "$work/fresh.pot" "$src/po/tq7conf.pot" ||
  fail "po/tq7conf.pot is out of date with the sources (make the target pot): $(diff "$src/po/tq7conf.pot" "$work/fresh.pot" | head -20)"

texts=$(msgattrib --no-obsolete "$work/fresh.pot" | grep -c '^msgid ')
texts=$((texts - 1))  # the header
[ "$texts" -gt 0 ] || fail "the template has no texts"
languages=$(grep -v '^#' "$src/po/LINGUAS")
[ -n "$languages" ] || fail "po/LINGUAS names no language"
for language in $languages; do
  po="$src/po/$language.po"
  [ -f "$po" ] || { fail "$language: po/$language.po is missing"; continue; }
  msgmerge --quiet --no-fuzzy-matching "$po" "$work/fresh.pot" -o "$work/$language.po"
  if ! msgfmt --check --check-accelerators='&' --statistics -o /dev/null "$work/$language.po" \
      2>"$work/$language.out"; then
    fail "$language: $(cat "$work/$language.out")"
    continue
  fi
  echo "$language: $(cat "$work/$language.out")"
  [ "$(cat "$work/$language.out")" = "$texts translated messages." ] ||
    fail "$language: not all of the $texts texts are translated"
  grep -q '^"Language: '"$language"'\\n"$' "$po" || fail "$language: the header names another language"
done
exit $failed
