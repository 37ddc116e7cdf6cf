#!/usr/bin/env bash
# Plays the real program in a window on a virtual X display as a player would, with xdotool: from the
# main menu to the level map, into level 1-1, a few shots, pause and continue, then pause and New game
# back to the main menu, and Home to end. Each screen is checked by the colours it shows. With
# VF_E2E_SHOTS=folder the screenshots of every screen are kept there.
# Usage: menus.sh path/to/vellumbra-fizz
set -euo pipefail

game=$(realpath "${1:?usage: menus.sh path/to/vellumbra-fizz}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/session.sh"

start_display 1280x960

"$game" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!

wait_window
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"  # sets X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 700 ] && [ "$HEIGHT" = 510 ] || fail "window is ${WIDTH}x$HEIGHT, not 700x510"

# shoot NAME: a screenshot of the window, kept under VF_E2E_SHOTS when that is set.
shoot() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$1.png" || fail "screenshot failed"
    if [ -n "${VF_E2E_SHOTS:-}" ]; then mkdir -p "$VF_E2E_SHOTS" && cp "$work/$1.png" "$VF_E2E_SHOTS/"; fi
}
colour_at() {
    convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr -d '#'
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
# expect_screen NAME X Y RRGGBB: within ten seconds the window shows about that colour at that point.
expect_screen() {
    local name=$1 got=""
    for _ in $(seq 40); do
        shoot "$name"
        got=$(colour_at "$name" "$2" "$3")
        near "$got" "$4" && { echo "ok: $name (#$got at $2,$3)"; return 0; }
        sleep 0.25
    done
    fail "$name: pixel at $2,$3 is #${got:-none}, expected about #$4"
}
press() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
}

expect_screen main-menu 600 450 9ad66f
# A debug build shows its console over the top left of the menu: Ctrl+D slides it shut.
shoot menu-top
if ! near "$(colour_at menu-top 100 300)" b9e8fc; then
    xdotool windowfocus --sync "$wid"
    xdotool key --window "$wid" ctrl+d
    expect_screen console-shut 100 300 b9e8fc
fi
press 350 292  # Play
expect_screen level-map 20 480 4d9bcb
press 120 132  # level 1-1
# The level screen replaces the map: its picture differs from the map's sea at the bottom left.
for _ in $(seq 40); do
    shoot level
    near "$(colour_at level 20 480)" 4d9bcb || break
    sleep 0.25
done
near "$(colour_at level 20 480)" 4d9bcb && fail "level 1-1 did not open"
echo "ok: level 1-1 opened"
sleep 6  # the intro comet runs its course
for x in 120 240 360 480 600; do
    press "$x" 470
    sleep 0.4
done
shoot level-play
kill -0 "$game_pid" 2>/dev/null || fail "the program ended during play"
echo "ok: five shots fired"

xdotool key --window "$wid" p
expect_screen pause 210 400 f3dfc2
press 350 198  # Continue
for _ in $(seq 40); do
    shoot continued
    near "$(colour_at continued 210 400)" f3dfc2 || break
    sleep 0.25
done
near "$(colour_at continued 210 400)" f3dfc2 && fail "Continue left the pause screen up"
echo "ok: Continue took the pause screen away"
sleep 1
xdotool key --window "$wid" p
expect_screen pause-again 210 400 f3dfc2
press 350 258  # New game
expect_screen back-to-main-menu 600 450 9ad66f

xdotool key --window "$wid" Home
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the Home key did not end the program"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status"
if grep -q 'Sanitizer\|runtime error' "$work/err.txt"; then fail "errors on standard error"; fi
# The store holds the player's record in its stored form: level 1-1 still to win, every best time unset.
store="$work/data/vellumbra-fizz/ZidazoRarez_null_Tevrin_fizz.json"
[ -s "$store" ] || fail "the progress was not saved"
python3 - "$store" <<'PY' || fail "the saved progress is not the player's record: $(head -c 400 "$store")"
import json, sys
stored = json.load(open(sys.argv[1]))
assert stored["lastProfileName"] == "default", stored.get("lastProfileName")
record = stored["default"]
assert record["$alias"] == "utils.UserProfile", record.get("$alias")
value = record["$value"]
assert (value["currGateId"], value["currLevelId"]) == (1, 1), value
table = value["yourBestTimeArray"]
assert len(table) == 9 and all(row[1:] == [10000] * 3 for row in table[1:]), table
PY
echo "ok: back on the main menu, progress saved, Home ended the program with 0"
