#!/usr/bin/env bash
# Starts the real program in a window on a virtual X display and checks that it starts without errors
# (the root's start-up steps in order, then the main class), that the window shows the stage (the main
# menu; in debug builds the debug console over it) stretched to fill the window both ways,
# that clicks on the window reach the stage at the right stage coordinates, that focus loss deactivates
# the program, that P and Space leave it running and that the Home key ends it with code 0.
# Usage: window.sh path/to/vellumbra-fizz
set -euo pipefail

game=$(realpath "${1:?usage: window.sh path/to/vellumbra-fizz}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/session.sh"

start_display 1600x1200

export VF_LOG_INPUT=1  # the program logs the clicks and focus changes that reach its stage
"$game" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!

wait_window

# expect_line LINE [COUNT]: the program logs LINE (COUNT times in all) within ten seconds.
expect_line() {
    local line=$1 count=${2:-1}
    for _ in $(seq 100); do
        [ "$(grep -cxF "$line" "$work/out.txt")" -ge "$count" ] && return 0
        sleep 0.1
    done
    return 1
}

expect_line "script2" || fail "the main class was not built"
start=$(grep -xE '1|2|222|333|script2' "$work/out.txt" | tr '\n' ' ')
[ "$start" = "1 2 222 333 script2 " ] || fail "start-up logged \"$start\""
echo "ok: start-up ran its steps in order: $start"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"  # sets X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 700 ] && [ "$HEIGHT" = 510 ] || fail "window is ${WIDTH}x$HEIGHT, not 700x510"

shoot() { import -window root "$work/shot.png" || fail "screenshot failed"; }

# colour_at WINDOW_X WINDOW_Y: the hex colour of the last screenshot at that window point.
colour_at() {
    convert "$work/shot.png" -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr -d '#'
}

# near HEX HEX: every channel within 24.
near() {
    local i
    [ -n "$1" ] || return 1
    for i in 0 2 4; do
        local g=$((16#${1:i:2})) w=$((16#${2:i:2}))
        [ $((g > w ? g - w : w - g)) -le 24 ] || return 1
    done
}

# expect_colour NAME WINDOW_X WINDOW_Y RRGGBB: the screen shows about that colour at that window point
# (screenshots are retried for a few seconds, so a slow machine has time to draw the frame).
expect_colour() {
    local name=$1 wx=$2 wy=$3 want=$4 got=""
    for _ in $(seq 20); do
        shoot
        got=$(colour_at "$wx" "$wy")
        near "$got" "$want" && { echo "ok: $name (#$got)"; return 0; }
        sleep 0.25
    done
    fail "$name: pixel at $wx,$wy is #${got:-none}, expected about #$want"
}

# click_and_expect WINDOW_X WINDOW_Y "stage click at SX,SY" [COUNT]
click_and_expect() {
    local wx=$1 wy=$2 line=$3 count=${4:-1}
    xdotool mousemove --window "$wid" "$wx" "$wy" click 1
    expect_line "$line" "$count" || fail "a click at window $wx,$wy did not log \"$line\""
    echo "ok: click at window $wx,$wy reached the stage: $line"
}

# The game opens on the main menu: sky above, hills below. A debug build shows its console over the top
# left (a half-transparent panel where the sky would be); Ctrl+D slides it shut.
expect_colour "main menu hills" 600 450 9ad66f
expect_colour "main menu sky, top right" 690 20 90d9f8
shoot
if ! near "$(colour_at 100 300)" b9e8fc; then
    echo "ok: the debug console is up"
    xdotool windowfocus --sync "$wid"
    xdotool key --window "$wid" ctrl+d
    expect_colour "console slid shut" 100 300 b9e8fc
else
    expect_colour "main menu sky, top left" 20 20 a8e2f8
fi
click_and_expect 350 255 "stage click at 350,255"

# Focus: losing it deactivates the program, getting it back activates it.
xdotool windowfocus --sync "$wid"
expect_line "stage activate" || fail "focusing the window did not activate the program"
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -n1)"  # the root window
expect_line "stage deactivate" || fail "losing the focus did not deactivate the program"
xdotool windowfocus --sync "$wid"
expect_line "stage activate" 2 || fail "focusing the window again did not activate the program"
echo "ok: focus loss deactivates, focus activates"

# Stretched to twice the size: the picture fills the window and clicks map back to stage units.
xdotool windowmove "$wid" 0 0
xdotool windowsize "$wid" 1400 1020
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1400 ] && [ "$HEIGHT" = 1020 ] || fail "resized window is ${WIDTH}x$HEIGHT"
expect_colour "stretched bottom right" 1396 1016 53a539
click_and_expect 700 510 "stage click at 350,255" 2

# Keys: P and Space go to the game and leave the program running; Home ends it with code 0.
xdotool windowfocus --sync "$wid"
xdotool key --window "$wid" p space
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the program ended on P or Space"
xdotool key --window "$wid" Home
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the Home key did not end the program"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status"
if grep -q 'Sanitizer\|vellumbra-fizz:' "$work/err.txt"; then fail "errors on standard error"; fi
echo "ok: the Home key ended the program with 0"
