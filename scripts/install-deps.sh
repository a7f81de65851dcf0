#!/usr/bin/env bash
# Installs the Debian packages VELMO needs, skipping those already present. Runs
# apt-get directly as root, else through sudo.
#
#   install-deps.sh --run       building and running the program only
#   install-deps.sh [--test]    that and the test suite (the default)
#   install-deps.sh --bench     that and the benchmark library
#   install-deps.sh --fuzz      that and clang for the fuzz targets
#   install-deps.sh --screens   what scripts/capture-screens.sh needs beside the program
set -euo pipefail

run_packages=(cmake g++ make pkg-config libncurses-dev libexpat1-dev libsimdjson-dev
    libcurl4-openssl-dev)
test_packages=("${run_packages[@]}" googletest libgtest-dev tmux libfaketime python3 openssl)

case "${1:---test}" in
    --run) packages=("${run_packages[@]}") ;;
    --test) packages=("${test_packages[@]}") ;;
    --bench) packages=("${test_packages[@]}" libbenchmark-dev python3-sgp4) ;;
    --fuzz) packages=("${test_packages[@]}" clang) ;;
    --screens)
        packages=("${run_packages[@]}" tmux faketime libfaketime python3 librsvg2-bin
            fonts-dejavu-core)
        ;;
    *)
        echo "usage: $0 [--run | --test | --bench | --fuzz | --screens]" >&2
        exit 2
        ;;
esac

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
