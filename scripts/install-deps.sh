#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need; does nothing when all are there.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libcairo2-dev libfontconfig-dev libpugixml-dev
          nlohmann-json3-dev fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xdotool imagemagick
          clang-format fonts-cherrybomb fonts-quicksand libpango1.0-dev)
missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# sudo drops the environment, so the non-interactive setting goes in through env.
as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -ne 0 ] && as_root=(sudo "${as_root[@]}")
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
