# velmo --list on an OMM bulletin (XML) lists the same satellites, in the same order
# and under the same numbers, as the two-line bulletin of the same day does. Skipped
# where the shared bulletins are absent or this build reads no OMM bulletins.
set -u
velmo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
bulletins=${VELMO_BULLETINS:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/bulletins}
omm=$bulletins/omm/iridium-2025-036.xml
tle=$bulletins/omm/iridium-2025-036.tle
if [[ ! -f $omm || ! -f $tle ]]; then
    echo "SKIP: the shared bulletins are not here"
    exit 77
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-omm.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$scratch" && "$velmo" --list --bulletin "$omm" </dev/null >"$scratch/omm" 2>"$scratch/err") ||
    fail "--list of the OMM bulletin failed: $(cat "$scratch/err")"
if (($(wc -l <"$scratch/omm") < 2)); then
    echo "SKIP: this build lists no sets of an OMM bulletin"
    exit 77
fi
(cd "$scratch" && "$velmo" --list --bulletin "$tle" </dev/null >"$scratch/tle") ||
    fail "--list of the two-line bulletin failed"
columns() { awk 'NR > 1 { print $1 }' "$1"; }
[[ $(columns "$scratch/omm") == "$(columns "$scratch/tle")" ]] ||
    fail "the OMM bulletin lists other numbers: $(diff <(columns "$scratch/omm") <(columns "$scratch/tle"))"
grep -qi 'iridium' "$scratch/omm" || fail "no IRIDIUM in the listing"
awk 'NR > 1 && !/ 20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9] UTC / { exit 1 }' \
    "$scratch/omm" || fail "an epoch is not in UTC form: $(cat "$scratch/omm")"
echo PASS
