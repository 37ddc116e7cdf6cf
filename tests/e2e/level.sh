#!/usr/bin/env bash
# Starts the real program in a window on a virtual X display straight into level 1-1 (--level 1-1),
# waits for the intro, fires at the chain with mouse clicks until a run of balls clears, and checks in
# screenshots that the score shown on the banner changed. Also checks that a malformed --level, or one
# naming a level the game lacks, is refused with a usage line (and the levels there are) and exit code 2.
# Usage: level.sh path/to/vellumbra-fizz
set -euo pipefail

game=$(realpath "${1:?usage: level.sh path/to/vellumbra-fizz}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/session.sh"

if "$game" --level 1 >"$work/out.txt" 2>"$work/err.txt"; then fail "--level 1 was taken"; fi
grep -q "usage: vellumbra-fizz \[--level GATE-LEVEL\]" "$work/err.txt" || fail "no usage line for --level 1"
echo "ok: a malformed --level is refused with a usage line"
for missing in 9-1 1-4; do
    code=0
    "$game" --level "$missing" >"$work/out.txt" 2>"$work/err.txt" || code=$?
    [ "$code" -eq 2 ] || fail "--level $missing ended with code $code, not 2"
    grep -q "usage: vellumbra-fizz \[--level GATE-LEVEL\]" "$work/err.txt" || fail "no usage line for --level $missing"
    grep -q "^levels: 1-1 1-2 1-3 2-1 .* 8-3$" "$work/err.txt" || fail "no list of levels for --level $missing"
done
echo "ok: a level the game lacks is refused with the usage line and the levels there are"

start_display 1280x960

"$game" --level 1-1 >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!

wait_window
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"  # sets X, Y, WIDTH, HEIGHT

# score_box FILE: the banner's score field cut out of a screenshot of the whole display.
shoot() { import -window root "$work/$1.png" || fail "screenshot failed"; }
score_box() { convert "$work/$1.png" -crop "110x22+$((X + 258))+$((Y + 6))" +repage "$work/$1-score.png"; }

# The intro's comet runs first; then the chain rushes in along the bottom of the field.
sleep 7
shoot before
score_box before

# Shots at the chain along the bottom lane, until the first clear (its award is logged).
cleared=""
for i in $(seq 0 39); do
    xdotool mousemove --window "$wid" $((80 + (i * 53) % 480)) 468 click 1
    sleep 0.5
    if grep -q 'submitAchievement("award1")' "$work/out.txt"; then cleared=$i; break; fi
done
[ -n "$cleared" ] || fail "forty shots at the chain cleared nothing"
echo "ok: a run of balls cleared after $((cleared + 1)) shots"
sleep 0.5
shoot after
score_box after
changed=$(compare -metric AE "$work/before-score.png" "$work/after-score.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 20 ] 2>/dev/null || fail "the score shown did not change ($changed pixels differ)"
echo "ok: the banner's score changed after the clear ($changed pixels differ)"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended"
echo "ok: the level plays in the window"
