#!/usr/bin/env bash
# Fails when a layer includes a layer above it. The order, lowest first:
# runtime, framework, assets, portal, game, app.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(runtime framework assets portal game app)
rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && echo "$i" && return; done; echo -1; }
status=0
for layer in "${layers[@]}"; do
    dir=src/$layer
    [ "$layer" = assets ] && dir=assets
    [ -d "$dir" ] || continue
    own=$(rank "$layer")
    while IFS=: read -r file line text; do
        used=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$text")
        r=$(rank "$used")
        if [ "$r" -gt "$own" ]; then
            echo "$file:$line: the $layer layer includes the $used layer above it: $text"
            status=1
        fi
    done < <(grep -rnE '^\s*#\s*include "[a-z]+/' "$dir" --include='*.cpp' --include='*.hpp' || true)
done
[ $status -eq 0 ] && echo "layers: no upward include"
exit $status
