#!/bin/sh
# Writes the template of the catalogs (the English texts, the msgids) to OUTPUT:
# the marked texts of the program's sources (tr, trn and trNoop; in platform/,
# platform::translated and translatedPlural), the desktop files' names and
# comments, the AppStream metainfo's.
# Usage: po/extract.sh SOURCE_DIR OUTPUT
set -eu
src=${1:?usage: po/extract.sh SOURCE_DIR OUTPUT}
out=${2:?usage: po/extract.sh SOURCE_DIR OUTPUT}
cd "$src"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Sorted file names and no dates or line numbers: the same sources give the same bytes.
find app ui platform look -name '*.cpp' -o -name '*.cxx' -o -name '*.h' | LC_ALL=C sort >"$tmp/files"
xgettext --from-code=UTF-8 --language=C++ --keyword=tr --keyword=trn:1,2 --keyword=trNoop \
  --keyword=translated --keyword=translatedPlural:1,2 \
  --add-comments=TRANSLATORS: --files-from="$tmp/files" --no-location --sort-output \
  --package-name=tq7conf --copyright-holder="the tq7conf maintainers" --msgid-bugs-address=maintainers@users.noreply.c-seed-d2dd6cca.example \
  --output="$tmp/program.pot"
xgettext --language=Desktop --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords \
  --keyword=Tooltip --no-location --sort-output --output="$tmp/desktop.pot" \
  res/tq7conf.desktop res/folderActions/fileManagerAction.desktop \
  res/folderActions/kdeServiceMenu.desktop res/folderActions/tq7conf.nemo_action
xgettext --its=po/metainfo.its --no-location --sort-output \
  --output="$tmp/metainfo.pot" res/io.github.tq7conf.metainfo.xml.in
msgcat --use-first --sort-output "$tmp/program.pot" "$tmp/desktop.pot" "$tmp/metainfo.pot" |
  sed -e '/^"POT-Creation-Date: /d' -e '/^# FIRST AUTHOR/d' -e 's/^# Copyright (C) YEAR /# Copyright (C) /' \
    -e 's/^# SOME DESCRIPTIVE TITLE\./# The texts of tq7conf: the template of its catalogs./' >"$tmp/all.pot"
mv "$tmp/all.pot" "$out"
