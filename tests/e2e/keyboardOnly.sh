# Keys alone set every field and option and write them: Tab walks every control in
# the window's order and Shift+Tab back, the focused control alone carries the mark
# (an outline in the label colour), Space flips a check button and opens the
# resolution list, Escape closes only the list, Return writes.
. "$TESTS_DIR/e2e/lib/common.sh"

# Where each control's mark lies (x y w h); the choice's is inside its field.
controls="Year 55 5 50 20
Month 155 5 50 20
Day 255 5 50 20
SetNow 310 5 180 20
Hour 55 30 50 20
Minute 155 30 50 20
ShowDateTime 55 55 130 20
LoopRecord 190 55 130 20
Motion 325 55 130 20
Resolution 108 84 79 11
Write 310 30 180 20
Folder 5 100 60 20"

# The label colour as ImageMagick names it, from the window's theme.
markColour=$(sed -n 's/^const Fl_Color labelColor = 0x\([0-9a-f]\{6\}\)00;.*/#\1/p' "$TESTS_DIR/../ui/theme.h" |
    tr a-f A-F)
[ -n "$markColour" ] || fail "no label colour in ui/theme.h"

# Whether the pixel row of screenshot $1 at x $2, y $3, $4 wide is all label colour.
rowIsMark() {
    [ "$(convert "$1" -crop "${4}x1+${2}+${3}" +repage -unique-colors -depth 8 txt:- | tail -n +2 |
        awk '{print $3}')" = "$markColour" ]
}

# The controls whose top and bottom rows are wholly in the label colour, in the window now.
markedControls() {
    import -window "$window" "$work/shot.png"
    echo "$controls" | while read -r name x y w h; do
        if rowIsMark "$work/shot.png" "$x" "$y" "$w" && rowIsMark "$work/shot.png" "$x" $((y + h - 1)) "$w"; then
            printf '%s ' "$name"
        fi
    done
}

# Waits up to 5 s (a loaded machine draws late) for control $1 alone to be marked after key $2.
markedAlone() { marked=$(markedControls) && [ "$marked" = "$1 " ]; }
expectMarked() {
    poll 50 markedAlone "$1" || fail "after $2 the marked controls are '$marked', not $1"
}

# The resolution list: an unnamed window of the program's, mapped while open.
listOpen() {
    for id in $(xwininfo -root -children | awk '/^ *0x.*has no name/ {print $1}'); do
        info=$(xwininfo -id "$id")
        echo "$info" | grep -q 'Map State: IsViewable' || continue
        echo "$info" | grep -q 'Width: 1$' || return 0
    done
    return 1
}

startWindow
xdotool windowfocus --sync "$window"
expectMarked Year "the start"

# The date and time typed; the options from their defaults (date and time shown,
# loop recording on, motion detection off, 1080p) flipped each.
key() { xdotool key --delay 40 "$@"; }
typeOver() { key ctrl+a; xdotool type --delay 30 "$1"; }
typeOver 2031
key Tab; expectMarked Month Tab; typeOver 7
key Tab; expectMarked Day Tab; typeOver 9
key Tab; expectMarked SetNow Tab
key Tab; expectMarked Hour Tab; typeOver 5
key Tab; expectMarked Minute Tab; typeOver 6
key Tab; expectMarked ShowDateTime Tab; key space
key Tab; expectMarked LoopRecord Tab; key space
key Tab; expectMarked Motion Tab; key space
key Tab; expectMarked Resolution Tab
key space
retry 50 "Space did not open the list" listOpen
key Escape
retry 50 "Escape did not close the list" eval '! listOpen'
kill -0 $app 2>/dev/null || fail "Escape in the list closed the window"
key space
retry 50 "Space did not open the list again" listOpen
key Down Return
retry 50 "Return did not close the list" eval '! listOpen'
key Tab; expectMarked Write Tab
key Tab; expectMarked Folder Tab
key Tab; expectMarked Year "Tab from Folder"
for back in Folder Write Resolution Motion LoopRecord ShowDateTime Minute; do
    key shift+Tab; expectMarked $back shift+Tab
done

writeWithKeyboard . Return
[ "$written" = "2031-07-09 05:06:00 motion:1 N1N" ] || fail "wrote '$written'"
sendKeys "$window" Escape
expectExitZero $app
echo "ok"
