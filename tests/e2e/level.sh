#!/usr/bin/env bash
# Starts the real program in a window on a virtual X display straight into level 1-1 (--level 1-1),
# waits for the intro, fires at the chain with mouse clicks until a run of balls clears, and checks in
# screenshots that the score shown on the banner changed. Also checks that a malformed --level is
# refused with a usage line.
# Usage: level.sh path/to/vellumbra-fizz
set -euo pipefail

game=$(realpath "${1:?usage: level.sh path/to/vellumbra-fizz}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$game_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in out err; do
        [ -s "$work/$f.txt" ] && { echo "--- program std$f (last lines):" >&2; tail -n 20 "$work/$f.txt" >&2; }
    done
    exit 1
}

if "$game" --level 1 >"$work/out.txt" 2>"$work/err.txt"; then fail "--level 1 was taken"; fi
grep -q "usage: vellumbra-fizz \[--level GATE-LEVEL\]" "$work/err.txt" || fail "no usage line for --level 1"
echo "ok: a malformed --level is refused with a usage line"

Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.txt" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"

export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$here/../support/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export XDG_DATA_HOME="$work/data"
"$game" --level 1-1 >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!

wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^vellumbra fizz$' | head -n1) ||
    fail "no window appeared"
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
