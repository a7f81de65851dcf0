# The guard of the shared bulletins: on a scratch folder standing for them, a record
# and a compare with nothing changed pass; a changed mode, changed bytes, a file
# added or a file removed each make the compare fail.
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
snapshot=$source_dir/tests/support/bulletin_snapshot.sh
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-snapshot.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export VELMO_BULLETINS=$scratch/bulletins
state=$scratch/state

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A fresh folder of two files and a subfolder, recorded.
lay_out() {
    rm -rf "$VELMO_BULLETINS"
    mkdir -p "$VELMO_BULLETINS/omm"
    printf 'ISS (ZARYA)\r\n' >"$VELMO_BULLETINS/a.txt"
    printf '<omm/>\n' >"$VELMO_BULLETINS/omm/b.xml"
    chmod 0444 "$VELMO_BULLETINS/a.txt" "$VELMO_BULLETINS/omm/b.xml"
    bash "$snapshot" record "$state" "$source_dir" >/dev/null || fail "record failed"
}

lay_out
bash "$snapshot" compare "$state" "$source_dir" >/dev/null 2>&1 || fail "an unchanged folder failed"

changes=(
    'chmod 0744 "$VELMO_BULLETINS/a.txt"'
    'chmod 0644 "$VELMO_BULLETINS/omm/b.xml"'
    'chmod u+w "$VELMO_BULLETINS/a.txt"; printf "ISS (ZARYB)\r\n" >"$VELMO_BULLETINS/a.txt"; chmod 0444 "$VELMO_BULLETINS/a.txt"'
    'touch "$VELMO_BULLETINS/new.txt"'
    'rm -f "$VELMO_BULLETINS/omm/b.xml"'
)
for change in "${changes[@]}"; do
    lay_out
    eval "$change"
    if bash "$snapshot" compare "$state" "$source_dir" >/dev/null 2>&1; then
        fail "the compare passed after: $change"
    fi
done

# A folder that is absent both times passes, as on a machine without the bulletins.
rm -rf "$VELMO_BULLETINS"
bash "$snapshot" record "$state" "$source_dir" >/dev/null || fail "record of an absent folder failed"
bash "$snapshot" compare "$state" "$source_dir" >/dev/null 2>&1 || fail "an absent folder failed"
echo PASS
