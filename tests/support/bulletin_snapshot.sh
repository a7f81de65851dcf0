#!/usr/bin/env bash
# Guards the shared bulletins around a test run: "record" notes the type, mode and
# SHA-256 of everything under the folder, "compare" fails when any of them changed,
# or an entry came or went. The folder is the one tests/support/bulletins.h reads:
# $VELMO_BULLETINS, else shared/bulletins next to the source tree.
#   bulletin_snapshot.sh record|compare STATE_FILE SOURCE_DIR
set -euo pipefail

if [[ $# -ne 3 || ( $1 != record && $1 != compare ) ]]; then
    echo "usage: $0 record|compare STATE_FILE SOURCE_DIR" >&2
    exit 2
fi
action=$1 state=$2 source=$3
folder=${VELMO_BULLETINS:-$source/../shared/bulletins}

snapshot() {
    if [[ ! -d $folder ]]; then
        echo "absent: $folder"
        return
    fi
    echo "folder: $(cd "$folder" && pwd -P)"
    cd "$folder"
    find . -printf '%y %m %p\n' | LC_ALL=C sort
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum
}

if [[ $action == record ]]; then
    snapshot >"$state.new"
    mv "$state.new" "$state"
    echo "recorded $(grep -c '^f ' "$state" || true) files under $folder"
    exit 0
fi

[[ -f $state ]] || { echo "FAIL: no record in $state" >&2; exit 1; }
if ! snapshot | diff -u "$state" - >&2; then
    echo "FAIL: the shared bulletins under $folder changed during the run" >&2
    exit 1
fi
echo "the shared bulletins under $folder are as they were"
