# Shared by the window tests: a work folder, a virtual X display of our own, the program's environment
# and the clean-up. Source it after setting `game` (the program) and `here` (the script's folder).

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

# fail MESSAGE: ends the test, showing the program's last output lines.
fail() {
    echo "FAIL: $*" >&2
    for f in out err; do
        [ -s "$work/$f.txt" ] && { echo "--- program std$f (last lines):" >&2; tail -n 40 "$work/$f.txt" >&2; }
    done
    exit 1
}

# start_display WxH: a display of our own (Xvfb picks a free number and writes it to fd 3), as DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { cat "$work/xvfb.txt" >&2; fail "Xvfb did not start"; }
    export DISPLAY=":$(head -n1 "$work/display")"
}

# SDL's own software renderer: the same on every machine, and no GL driver that the leak checker
# cannot read once it is unloaded; for the same reason no audio driver is loaded. Under the sanitizers,
# leaks inside the X and SDL libraries are not ours to fix. Saved data goes to a folder of the test's.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$here/../support/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export XDG_DATA_HOME="$work/data"

# wait_window: waits for the program's window and sets `wid`.
wait_window() {
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^vellumbra fizz$' | head -n1) ||
        fail "no window appeared"
}
