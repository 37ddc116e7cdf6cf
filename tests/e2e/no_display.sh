#!/usr/bin/env bash
# Without a display the program must not run unseen: it ends at once with a message that says why and a
# non-zero exit code.
# Usage: no_display.sh path/to/vellumbra-fizz
set -uo pipefail

game=$(realpath "${1:?usage: no_display.sh path/to/vellumbra-fizz}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$work/data" \
    timeout 30 "$game" >"$work/out.txt" 2>"$work/err.txt"
code=$?
if [ "$code" -eq 124 ]; then
    echo "FAIL: the program kept running without a display" >&2
    exit 1
fi
if [ "$code" -eq 0 ]; then
    echo "FAIL: the program ended with code 0 without a display" >&2
    exit 1
fi
if ! grep -q "no display" "$work/err.txt"; then
    echo "FAIL: no message about the display; stderr was:" >&2
    cat "$work/err.txt" >&2
    exit 1
fi
echo "ended with code $code: $(head -n1 "$work/err.txt")"
