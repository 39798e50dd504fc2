#!/bin/sh
# The Windows build, checked here with MinGW-w64 and Wine.
#   check.sh compile   SOURCE_DIR WORK_DIR  every program source compiles for Windows
#                                           against the toolkit's headers (nothing links)
#   check.sh platform  SOURCE_DIR WORK_DIR  the single-instance guard, the hand-over, the
#                                           system language, the command line's text and
#                                           exit codes with and without a console, and the
#                                           footer's folder under Wine (needs a screen)
#   check.sh resources SOURCE_DIR WORK_DIR  the resource script compiles, and its icon,
#                                           version block and manifest work under Wine
#   check.sh files     SOURCE_DIR WORK_DIR  the file layer's reads and replaces under Wine
#   check.sh cards     SOURCE_DIR WORK_DIR  removable drives found, and volumes noticed, under Wine
#   check.sh languages SOURCE_DIR WORK_DIR  the catalogs as resources, in the interface
#                                           language Wine takes from LC_ALL
#   check.sh toolchain SOURCE_DIR WORK_DIR  a cross build without the target's toolkit stops at
#                                           configure, and a release executable is stripped
#   check.sh eject     SOURCE_DIR WORK_DIR  the eject's refusals under Wine (which ejects nothing)
# TQ7_TEST_ICON names an .ico to use in place of res/tq7conf.ico; TQ7_GENERATED_DIR holds the
# build's generated headers (tq7version.h; CTest sets it). Exit code 77 is a skip.
set -eu
step=$1
src=$(cd "$2" && pwd)
work=$3
mkdir -p "$work"
work=$(cd "$work" && pwd)

. "$src/tests/win32/wine.sh"

cxx=$(tool $triplet-g++-posix)
windres=$(tool $triplet-windres)
generated=${TQ7_GENERATED_DIR:?"the generated headers of the build (tq7version.h)"}

# A probe compiled and linked for Windows, as strictly as the program.
compileProbe() { # compiler arguments
  "$cxx" -std=c++17 -Wall -Wextra -Werror -O2 -static -I"$src" -I"$generated" "$@"
}

# The probe links the platform layer's files that need no toolkit library, the
# language table, and the command line with the settings file behind it.
buildProbe() { # output [resource object]
  compileProbe \
    "$src/tests/win32/platformProbe.cpp" "$src/platform/win32/instanceGuard.cpp" "$src/platform/win32/windowRaise.cpp" \
    "$src/platform/win32/systemLanguage.cpp" "$src/platform/win32/languageTable.cpp" "$src/platform/win32/programIcon.cpp" \
    "$src/platform/win32/utf8Arguments.cpp" "$src/platform/win32/parentConsole.cpp" \
    "$src/platform/win32/standardText.cpp" "$src/platform/win32/regularFile.cpp" "$src/platform/win32/failureKind.cpp" \
    "$src/platform/win32/systemWords.cpp" \
    "$src/platform/win32/removableCards.cpp" "$src/platform/win32/iconSizes.cpp" "$src/app/locale.cpp" \
    "$src/app/commandLine.cpp" "$src/app/consoleCommand.cpp" "$src/app/errorLine.cpp" "$src/app/standardOutput.cpp" \
    "$src/app/writeNow.cpp" "$src/platform/win32/homeFolder.cpp" "$src/ui/footerText.cpp" "$src/ui/cardFolders.cpp" \
    "$src"/settings/*.cpp "$src/platform/win32/textCatalog.cpp" "$src/platform/win32/catalogFile.cpp" \
    "$@" -lversion -lgdi32 -lshell32 -lcomctl32
}

# Runs a probe under Wine: its output without carriage returns, and its exit code.
runProbe() {
  if timeout 300 "$wine" "$@" </dev/null >"$out/probe.out" 2>&1; then code=0; else code=$?; fi
  tr -d '\r' <"$out/probe.out"
  return $code
}

case $step in
compile)
  out=$work/compile
  # Only FL/ on the include path: /usr/include would bring in the host's C library headers.
  mkdir -p "$out/fltkHeaders"
  # fltk-config 1.3 names the folder with --includedir; 1.4's may print an empty
  # line there and name it among the -I of --cxxflags.
  fltkIncludes=""
  for dir in $(fltk-config --includedir 2>/dev/null) \
      $(fltk-config --cxxflags 2>/dev/null | tr ' ' '\n' | sed -n 's/^-I//p') /usr/include; do
    [ -f "$dir/FL/Fl.H" ] && { fltkIncludes=$dir; break; }
  done
  [ -n "$fltkIncludes" ] || fail "no toolkit headers (FL/Fl.H) in fltk-config's folders nor in /usr/include"
  ln -sfn "$fltkIncludes/FL" "$out/fltkHeaders/FL"
  # A 1.4 built with cairo includes cairo.h from FL/Fl.H: cairo's own headers
  # (which include none of the C library's) go beside FL/.
  for dir in $(fltk-config --cxxflags 2>/dev/null | tr ' ' '\n' | sed -n 's/^-I//p'); do
    [ -f "$dir/cairo.h" ] && ln -sf "$dir"/cairo*.h "$out/fltkHeaders/"
  done
  cmake -S "$src" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTQ7_COMPILE_ONLY=ON -DTQ7_TESTS=OFF \
    -DTQ7_FLTK_INCLUDE_DIR="$out/fltkHeaders" >"$out/configure.log" || { cat "$out/configure.log"; fail "configure failed"; }
  cmake --build "$out/build" -j "$(nproc)" || fail "a source does not compile for Windows"
  count=$(find "$out/build" -name '*.obj' | wc -l)
  echo "win32 compile: $count sources compiled for Windows"
  ;;

platform)
  out=$work/platform
  mkdir -p "$out"
  buildProbe -o "$out/probe.exe" || fail "the probe does not build"
  startWine

  runProbe "$out/probe.exe" guard || fail "the guard or the hand-over failed"
  # The guard is gone with the process that held it.
  runProbe "$out/probe.exe" alone || fail "the guard outlived its process"

  # Wine takes the system language from LC_ALL (LANG alone leaves it at English
  # unless the locale is generated on the host).
  failures=0
  while read -r locale identifier localeName face; do
    got=$(export LC_ALL="$locale"; runProbe "$out/probe.exe" language) || fail "the language probe failed"
    want="$identifier $localeName $face"
    got=$(echo $got)
    if [ "$got" = "$want" ]; then
      echo "ok LC_ALL=$locale gives $got"
    else
      echo "FAIL LC_ALL=$locale gives $got, expected $want"
      failures=$((failures + 1))
    fi
  done <<CASES
C.UTF-8              0x0409 C.utf8     Segoe UI
en_US.UTF-8          0x0409 C.utf8     Segoe UI
de_DE.UTF-8          0x0407 de_DE.utf8 Segoe UI
de_CH.UTF-8          0x0807 de_DE.utf8 Segoe UI
ja_JP.UTF-8          0x0411 ja_JP.utf8 Meiryo UI
ko_KR.UTF-8          0x0412 ko_KR.utf8 Malgun Gothic
zh_CN.UTF-8          0x0804 zh_CN.utf8 MS YaHei UI
zh_TW.UTF-8          0x0404 zh_CN.utf8 MS YaHei UI
uz_UZ.UTF-8@cyrillic 0x0843 uz_UZ.utf8 Segoe UI
CASES
  [ $failures -eq 0 ] || fail "$failures language cases failed"

  # From here on Wine runs in a UTF-8 locale, with an ANSI code page (1252) that holds
  # "ä" but not "ж". It hands the probe its arguments and folders as typed.
  export LC_ALL=C.UTF-8
  runProbe "$out/probe.exe" console || fail "the text for a console went wrong"
  runProbe "$out/probe.exe" nowhere || fail "a start without console or handles went wrong"
  runProbe "$out/probe.exe" footer || fail "the footer's folder is not as Windows users read it"

  # A program of the GUI subsystem, as the tool is, waited for by cmd.exe's
  # start /wait, as a script does it: the exit code is the program's own.
  buildProbe -mwindows -o "$out/probeGui.exe" || fail "the probe does not build"
  gui=$("$wine" winepath -w "$out/probeGui.exe" 2>/dev/null | tr -d '\r')
  rm -rf "$out/waited"
  mkdir "$out/waited"
  while read -r want arguments; do
    if (cd "$out/waited" && timeout 120 "$wine" cmd /c start /wait "$gui" start $arguments </dev/null >/dev/null 2>&1)
    then code=0; else code=$?; fi
    [ "$code" = "$want" ] || fail "start /wait with $arguments exited with $code, not $want"
    echo "ok start /wait with $arguments: exit code $code"
  done <<CASES
0 --version
0 --help
0 --now .
2 --bogus
CASES
  [ -f "$out/waited/time.txt" ] || fail "start /wait with --now . wrote no time.txt"

  # Drive E: for the folder arguments as cmd.exe passes them.
  rm -rf "$out/driveE"
  mkdir "$out/driveE"
  ln -sfn "$out/driveE" "$WINEPREFIX/dosdevices/e:"
  runProbe "$out/probe.exe" quotes || fail "a folder argument as cmd.exe passes it went wrong"
  rm -f "$WINEPREFIX/dosdevices/e:"

  # Folders named outside ASCII, and outside the code page, on the command line or as
  # the working folder: --now, and the window's start and Write, each write time.txt
  # there. The window's start reads the old line, so it writes the same line back.
  old="2019-01-02 03:04:00 motion:1 N1N"
  inFolder() { # folder: the first line of its time.txt
    tr -d '\r' <"$1/time.txt" 2>/dev/null || echo "(no time.txt)"
  }
  startIn() { # where from [argument...]: --now and a window start from the folder
    # from, each writing into the folder where
    where=$1
    from=$2
    shift 2
    printf '%s\r\n' "$old" >"$where/time.txt"
    line=$(cd "$from" && runProbe "$out/probe.exe" start --now "$@") || fail "--now $*: $line"
    case $line in
      *" motion:1 N1N") ;;
      *) fail "--now $* printed \"$line\", not the time with the old line's options" ;;
    esac
    [ "$(inFolder "$where")" = "$line" ] || fail "--now $* wrote \"$(inFolder "$where")\", printed \"$line\""
    printf "ok --now %s in %s: %s\n" "$*" "$(basename "$from")" "$line"
    printf '%s\r\n' "$old" >"$where/time.txt"
    said=$(cd "$from" && runProbe "$out/probe.exe" start "$@") || fail "a window start $*: $said"
    [ "$(inFolder "$where")" = "$old" ] || fail "a window start $* left \"$(inFolder "$where")\": $said"
    printf "ok a window start %s in %s: %s\n" "$*" "$(basename "$from")" "$said"
  }
  for name in Karte-ä Karte-ж; do
    rm -rf "$out/$name"
    mkdir "$out/$name"
    startIn "$out/$name" "$out" "$name"
  done
  rm -rf "$out/Jürgen-Karte"
  mkdir "$out/Jürgen-Karte"
  startIn "$out/Jürgen-Karte" "$out/Jürgen-Karte"

  # A mistake in the options: two lines on standard error, nothing on standard output.
  if "$wine" "$out/probe.exe" start --bogus </dev/null >"$out/bogus.out" 2>"$out/bogus.err"; then code=0; else code=$?; fi
  [ "$code" = 2 ] && [ ! -s "$out/bogus.out" ] && [ "$(tr -d '\r' <"$out/bogus.err")" = "tq7conf: unknown option --bogus
Try 'tq7conf --help' for more information." ] || fail "--bogus gave exit code $code and: $(cat "$out/bogus.err")"
  echo "ok --bogus: exit code 2, two lines on standard error"
  ;;

resources)
  out=$work/resources
  icon=${TQ7_TEST_ICON:-}
  if [ -z "$icon" ] && [ ! -f "$src/res/tq7conf.ico" ]; then
    echo "SKIP win32 resources: res/tq7conf.ico is absent (set TQ7_TEST_ICON to an .ico to check with it)"
    exit 77
  fi
  rm -rf "$out"
  mkdir -p "$out/icon"
  includes="-I $src/res -I $generated"
  if [ -n "$icon" ]; then
    cp "$icon" "$out/icon/tq7conf.ico"
    includes="-I $out/icon $includes"
  fi
  # From inside out/, so that the files named in the script come from the include directories.
  (cd "$out" && "$windres" $includes -O coff "$src/res/tq7conf.rc" -o tq7conf.res.o &&
    "$windres" $includes -DTQ7_PER_MONITOR_DPI -O coff "$src/res/tq7conf.rc" -o tq7confPerMonitor.res.o) ||
    fail "the resource script does not compile"
  buildProbe -o "$out/probe.exe" "$out/tq7conf.res.o" || fail "the probe does not build"
  buildProbe -o "$out/probePerMonitor.exe" "$out/tq7confPerMonitor.res.o" || fail "the probe does not build"
  buildProbe -o "$out/probeBare.exe" || fail "the probe does not build"
  startWine
  runProbe "$out/probe.exe" resources || fail "a resource check failed"
  runProbe "$out/probePerMonitor.exe" resources perMonitor || fail "a resource check of the FLTK 1.4 build failed"
  runProbe "$out/probeBare.exe" resources absent || fail "a check without resources failed"
  ;;

languages)
  out=$work/languages
  rm -rf "$out"
  mkdir -p "$out"
  # The catalogs compiled and named in a resource script as the build does it.
  for language in $(grep -v '^#' "$src/po/LINGUAS"); do
    mkdir -p "$out/$language"
    msgfmt --check -o "$out/$language/tq7conf.mo" "$src/po/$language.po" || fail "po/$language.po does not compile"
    echo "CATALOG_$(echo "$language" | tr a-z A-Z) RCDATA \"$out/$language/tq7conf.mo\"" >>"$out/catalogs.rc"
  done
  "$windres" -O coff "$out/catalogs.rc" -o "$out/catalogs.res.o" || fail "the catalogs' resource script does not compile"
  compileProbe -o "$out/languageProbe.exe" \
    "$src/tests/win32/languageProbe.cpp" "$src/app/commandLine.cpp" "$src/platform/win32/textCatalog.cpp" \
    "$src/platform/win32/systemWords.cpp" \
    "$src/platform/win32/catalogFile.cpp" "$src/platform/win32/removableCards.cpp" \
    "$src/platform/win32/utf8Arguments.cpp" "$out/catalogs.res.o" -lshell32 || fail "the language probe does not build"
  startWine
  failures=0
  while IFS='|' read -r locale help year plurals; do
    got=$(export LC_ALL="$locale"; runProbe "$out/languageProbe.exe") || fail "the language probe failed: $got"
    want=$(printf '%s\n%s\n%s' "$help" "$year" "$plurals")
    if [ "$(echo "$got" | sed 1d)" = "$want" ]; then
      echo "ok LC_ALL=$locale ($(echo "$got" | head -n 1)): $help"
    else
      echo "FAIL LC_ALL=$locale: got
$got
expected
$want"
      failures=$((failures + 1))
    fi
  done <<CASES
de_DE.UTF-8|Aufruf: tq7conf [ORDNER]|Jahr:|eine andere Instanz hält die Sperre in X, hat aber nicht innerhalb von 1 Sekunde geantworteteine andere Instanz hält die Sperre in X, hat aber nicht innerhalb von 2 Sekunden geantworteteine andere Instanz hält die Sperre in X, hat aber nicht innerhalb von 5 Sekunden geantworteteine andere Instanz hält die Sperre in X, hat aber nicht innerhalb von 21 Sekunden geantwortet
ru_RU.UTF-8|Использование: tq7conf [ПАПКА]|Год:|другой экземпляр держит блокировку в X, но не ответил за 1 секундудругой экземпляр держит блокировку в X, но не ответил за 2 секундыдругой экземпляр держит блокировку в X, но не ответил за 5 секунддругой экземпляр держит блокировку в X, но не ответил за 21 секунду
ja_JP.UTF-8|使い方: tq7conf [フォルダー]|年：|別のインスタンスが X でロックを保持していますが、1 秒以内に応答しませんでした別のインスタンスが X でロックを保持していますが、2 秒以内に応答しませんでした別のインスタンスが X でロックを保持していますが、5 秒以内に応答しませんでした別のインスタンスが X でロックを保持していますが、21 秒以内に応答しませんでした
C.UTF-8|Usage: tq7conf [FOLDER]|Year:|another instance holds the guard in X but did not answer within 1 secondanother instance holds the guard in X but did not answer within 2 secondsanother instance holds the guard in X but did not answer within 5 secondsanother instance holds the guard in X but did not answer within 21 seconds
nl_NL.UTF-8|Usage: tq7conf [FOLDER]|Year:|another instance holds the guard in X but did not answer within 1 secondanother instance holds the guard in X but did not answer within 2 secondsanother instance holds the guard in X but did not answer within 5 secondsanother instance holds the guard in X but did not answer within 21 seconds
CASES
  [ $failures -eq 0 ] || fail "$failures languages came out wrong"
  ;;

files)
  out=$work/files
  rm -rf "$out"
  mkdir -p "$out/folder"
  compileProbe -o "$out/fileProbe.exe" \
    "$src/tests/win32/fileProbe.cpp" "$src/platform/win32/regularFile.cpp" "$src/platform/win32/failureKind.cpp" || fail "the file probe does not build"
  startWine
  # The probe works in the folder it starts in.
  (cd "$out/folder" && runProbe "$out/fileProbe.exe") || fail "a file check failed"
  ;;

cards)
  out=$work/cards
  rm -rf "$out"
  mkdir -p "$out/card" "$out/fixed"
  printf 'Q7CARD\n' >"$out/card/.windows-label"  # Wine's volume label of a drive that is a folder
  compileProbe -o "$out/cardProbe.exe" \
    "$src/tests/win32/cardProbe.cpp" "$src/platform/win32/removableCards.cpp" \
    "$src/platform/win32/volumeChanges.cpp" "$src/ui/cardFolders.cpp" -lcomctl32 || fail "the card probe does not build"
  startWine
  runProbe "$out/cardProbe.exe" notice || fail "a volume check failed"
  # E: is a removable drive (Wine's "floppy" type), F: a fixed one; both hold a medium.
  dosdevices="$WINEPREFIX/dosdevices"
  rm -f "$dosdevices/e:" "$dosdevices/f:"
  ln -s "$out/card" "$dosdevices/e:"
  ln -s "$out/fixed" "$dosdevices/f:"
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v e: /d floppy /f >/dev/null 2>&1 || fail "cannot type drive E:"
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v f: /d hd /f >/dev/null 2>&1 || fail "cannot type drive F:"
  "$wineserver" -k 2>/dev/null || true  # the mount manager reads the drive types when it starts
  "$wineserver" -w
  cp "$out/cardProbe.exe" "$out/fixed/cardProbe.exe"
  cp "$out/cardProbe.exe" "$out/card/cardProbe.exe"
  expect() { # what, output wanted, output got
    if [ "$2" = "$3" ]; then echo "ok $1"; else echo "FAIL $1: got '$3', expected '$2'"; cardFailures=$((cardFailures + 1)); fi
  }
  cardFailures=0
  got=$(runProbe 'F:\cardProbe.exe' list | tr '\n' ' ') || fail "the card probe failed"
  expect "run from a fixed drive: the removable E: is the card, with its label and size, and a start looks for it" 'E:\ Q7CARD sized looks ' "$got"
  got=$(runProbe 'E:\cardProbe.exe' list | tr '\n' ' ') || fail "the card probe failed"
  expect "run from the card: it stays in its folder" 'E:\ Q7CARD sized stays ' "$got"
  # A second card, G:: the chooser opens on the first, among the drives.
  mkdir -p "$out/second"
  rm -f "$dosdevices/g:"
  ln -s "$out/second" "$dosdevices/g:"
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v g: /d floppy /f >/dev/null 2>&1 || fail "cannot type drive G:"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  got=$(runProbe 'F:\cardProbe.exe' list | tr '\n' ' ') || fail "the card probe failed"
  expect "two cards: both found, the chooser opens on E: among the drives" 'E:\ Q7CARD sized G:\ G:\ sized chooser on E:\ looks ' "$got"
  rm -f "$dosdevices/e:" "$dosdevices/f:" "$dosdevices/g:"
  for drive in e: f: g:; do
    "$wine" reg delete 'HKLM\Software\Wine\Drives' /v $drive /f >/dev/null 2>&1 || true
  done
  [ $cardFailures -eq 0 ] || fail "$cardFailures card cases failed"
  ;;

toolchain)
  out=$work/toolchain
  rm -rf "$out"
  mkdir -p "$out/small"
  # This machine's own FLTK is there to be found, and must not be taken.
  if cmake -S "$src" -B "$out/project" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTQ7_TESTS=OFF >"$out/configure.log" 2>&1; then
    fail "configure went on without an FLTK for Windows: $(grep -i fltk "$out/configure.log")"
  fi
  grep -q "No FLTK 1.4 for Windows was found" "$out/configure.log" && grep -q "Set FLTK_DIR" "$out/configure.log" ||
    { cat "$out/configure.log"; fail "configure failed without saying that the toolkit for Windows is missing"; }
  echo "ok configure without an FLTK for Windows stops and names FLTK_DIR"

  # A release built with the toolchain file, linked as the program is (the C++
  # library statically, with its debug sections in the archive).
  cat >"$out/small/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.16)
project(small CXX)
add_executable(small small.cpp)
PROJECT
  printf '#include <iostream>\nint main() { std::cout << "small" << std::endl; }\n' >"$out/small/small.cpp"
  cmake -S "$out/small" -B "$out/small/build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >"$out/small.log" 2>&1 && cmake --build "$out/small/build" >>"$out/small.log" 2>&1 ||
    { cat "$out/small.log"; fail "the small release does not build"; }
  objdump=$(tool $triplet-objdump)
  sections=$("$objdump" -h "$out/small/build/small.exe" | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
  [ -z "$sections" ] || fail "the release executable keeps debug sections: $sections"
  echo "ok a release executable has no debug sections ($(wc -c <"$out/small/build/small.exe") bytes)"
  ;;

eject)
  out=$work/eject
  rm -rf "$out"
  mkdir -p "$out"
  compileProbe -o "$out/ejectProbe.exe" \
    "$src/tests/eject/ejectProbe.cpp" "$src/platform/win32/cardEject.cpp" "$src/platform/win32/textCatalog.cpp" \
    "$src/platform/win32/catalogFile.cpp" -lsetupapi -lcfgmgr32 ||
    fail "the eject probe does not build"
  startWine
  # Wine lists no disk devices, and its configuration manager answers an eject
  # (of its root device, say) with success without doing a thing: a folder on
  # its C: drive must still be on no card that can be ejected, never "ejected".
  said=$(runProbe "$out/ejectProbe.exe" 'C:\windows') && fail "C:\\windows was ejected"
  [ "$said" = "failed: This folder is not on a card that can be ejected." ] || fail "C:\\windows: $said"
  echo "ok C:\\windows: $said"
  said=$(runProbe "$out/ejectProbe.exe" 'Q:\nothing') && fail "a missing drive was ejected"
  case $said in
    "failed: The card could not be ejected: "?*.) echo "ok a missing drive: $said" ;;
    *) fail "a missing drive: $said" ;;
  esac
  ;;

*)
  fail "unknown step"
  ;;
esac
exit 0
