# Where the desktop portal answers, Alt+F opens its folder chooser (GTK's
# backend here), attached to the window: transient for it, so that the window
# manager keeps it above, a hand-over's raising of the window too. The window
# answers a second start while it is open, and the folder picked there is the
# one written into.
. "$TESTS_DIR/e2e/lib/common.sh"
startPortal
startWindowManager

mkdir "$work/other"
makeCard "$work/chosen" "2030-13-02 03:04:00 motion:1 N1N"
startWindow
sendKeys "$window" alt+f
expectDialog '^Choose the folder for time.txt$' "Alt+F opened no chooser"
[ -z "$(pgrep -x -P "$app" zenity || true)" ] || fail "the chooser is zenity's, not the portal's"
pid=$(xprop -id "$dialog" _NET_WM_PID | sed -n 's/.* = //p')
tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^/usr/libexec/xdg-desktop-portal-gtk' ||
    fail "the chooser is not the portal backend's (process $pid: $(cat "/proc/$pid/cmdline" 2>/dev/null | tr '\0' ' '))"
parent=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ "$((parent))" = "$((window))" ] || fail "the chooser is transient for $parent, not for the window $window"

status=0
timeout 10 "$TQ7CONF" "$work/other" || status=$?
[ "$status" -eq 0 ] || fail "a second start while the portal's chooser was open exited $status"

# The hand-over brought the window up; its chooser stays above it.
stackedAbove() {  # the window manager's list runs from the bottom up
    below=0 above=0 at=0
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ','); do
        at=$((at + 1))
        [ $((id)) -ne $(($1)) ] || below=$at
        [ $((id)) -ne $(($2)) ] || above=$at
    done
    [ "$below" -gt 0 ] && [ "$above" -gt "$below" ]
}
stackedAbove "$window" "$dialog" || fail "the window came up over its chooser: $(xprop -root _NET_CLIENT_LIST_STACKING)"

# The portal's GTK chooser opens on its recent files, where a typed folder is
# not taken: Alt+Home goes to a folder first.
xdotool windowfocus --sync "$dialog" key alt+Home
sleep 0.5
pickInGtkChooser "$work/chosen" '^Choose the folder'
writeExpectingAndQuit Success "$window" $app
line=$(tr -d '\r' < "$work/chosen/time.txt")
# Its file was read as the choice's, the month corrected, and written back.
[ "$line" = "2030-01-02 03:04:00 motion:1 N1N" ] || fail "the chosen folder's time.txt holds: $line"
[ ! -e "$work/other/time.txt" ] || fail "written into the folder handed over before the choice"
echo "ok"
