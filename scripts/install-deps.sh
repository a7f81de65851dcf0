#!/usr/bin/env bash
# Installs the Debian packages VELMO needs, skipping those already present. Runs
# apt-get directly as root, else through sudo; the package lists are updated first
# when there are none or they are more than a day old.
#
#   install-deps.sh --run       building and running the program only
#   install-deps.sh [--test]    that and the test suite (the default)
#   install-deps.sh --bench     that and the benchmark library
#   install-deps.sh --fuzz      that and clang for the fuzz targets
#   install-deps.sh --screens   what scripts/capture-screens.sh needs beside the program
#   install-deps.sh --deb       that of --test and the tools that build the Debian package
set -euo pipefail

run_packages=(cmake g++ make pkg-config libncurses-dev libxml2-dev libsimdjson-dev
    libcurl4-openssl-dev nlohmann-json3-dev)
test_packages=("${run_packages[@]}" googletest libgtest-dev tmux libfaketime python3 openssl
    strace)

case "${1:---test}" in
    --run) packages=("${run_packages[@]}") ;;
    --test) packages=("${test_packages[@]}") ;;
    --bench) packages=("${test_packages[@]}" libbenchmark-dev python3-sgp4) ;;
    --fuzz) packages=("${test_packages[@]}" clang) ;;
    # The package build runs the test suite unless told not to (DEB_BUILD_OPTIONS=nocheck).
    --deb) packages=("${test_packages[@]}" procps debhelper dpkg-dev lintian) ;;
    --screens)
        packages=("${run_packages[@]}" tmux faketime libfaketime python3 librsvg2-bin
            fonts-dejavu-core)
        ;;
    *)
        echo "usage: $0 [--run | --test | --bench | --fuzz | --screens | --deb]" >&2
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

# Lists that are missing or stale would make apt-get report packages it cannot find, or
# fetch versions the mirror no longer has.
lists_are_fresh() {
    local lists=/var/lib/apt/lists/
    eval "$(apt-config shell lists Dir::State::lists/d 2>/dev/null)"
    # apt-get update rewrites or touches each Release file it checks.
    [ -n "$(find "$lists" -maxdepth 1 -name '*_Packages*' 2>/dev/null | head -n 1)" ] &&
        [ -n "$(find "$lists" -maxdepth 1 \( -name '*_Packages*' -o -name '*Release' \) \
            -mmin -1440 2>/dev/null | head -n 1)" ]
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! lists_are_fresh; then
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
else
    # Fresh lists may still name a version that a mirror has just replaced.
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" ||
        { "${as_root[@]}" apt-get update &&
            "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; }
fi
