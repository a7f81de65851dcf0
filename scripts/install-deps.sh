#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running VELMO need,
# skipping those already present. Runs apt-get directly as root, else through sudo.
set -euo pipefail

packages=(cmake g++ make pkg-config libncurses-dev googletest libgtest-dev tmux faketime)
[ "${1:-}" = "--bench" ] && packages+=(libbenchmark-dev python3-sgp4)
[ "${1:-}" = "--fuzz" ] && packages+=(clang)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}; please install them (no apt-get here)." >&2
    exit 1
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Missing packages: ${missing[*]}; run as root or install sudo." >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" ||
    { "${as_root[@]}" apt-get update && "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; }
