# The OMM readers of the real program within bounds of memory, run without a
# terminal under an address-space limit (ulimit -v) that the program fits in many
# times over but that no reader holding a whole field or file of these sizes could:
# a JSON bulletin larger than 2 GiB is refused by its size before it is read, and a
# CSV row or KVN value of 1 GiB is cut, the sets after it still read. The files are
# sparse, so they take no disk space.
source "$(dirname "$0")/lib.sh"

fixtures=$(cd "$(dirname "$0")/../fixtures/omm" && pwd)
# AddressSanitizer reserves terabytes of address space: under it the limit is left out.
limit_kb=262144
if ldd "$VELMO_BIN" 2>/dev/null | grep -q libasan; then
    limit_kb=unlimited
fi

# Runs velmo in the scratch folder under the limit: the status, then standard output
# in $E2E_DIR/out and standard error in $E2E_DIR/err.
run_limited() {
    (cd "$E2E_WORK" && ulimit -v "$limit_kb" &&
        exec "$VELMO_BIN" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
    status=$?
}

printf '[{"OBJECT_NAME":"ISS"}' >"$E2E_WORK/big.json"
truncate -s 3G "$E2E_WORK/big.json" || { echo "SKIP: no sparse files here"; exit 77; }
for request in --list --report; do
    run_limited $request --bulletin big.json
    [[ $status == 1 ]] || fail "$request of a 3 GiB JSON file ended with status $status: $(cat "$E2E_DIR/err")"
    [[ $(cat "$E2E_DIR/err") == 'velmo: big.json: JSON: file larger than 2 GiB' ]] ||
        fail "$request of a 3 GiB JSON file said '$(cat "$E2E_DIR/err")'"
done

# A row of 1 GiB of zero bytes between two good rows.
header=$(head -n 1 "$fixtures/optional_fields.csv")
row=$(sed -n 2p "$fixtures/optional_fields.csv")
printf '%s\n%s\n' "$header" "$row" >"$E2E_WORK/long.csv"
truncate -s 1G "$E2E_WORK/long.csv"
printf '\n%s\n' "${row/VELMO TEST A/VELMO TEST Z}" >>"$E2E_WORK/long.csv"
run_limited --list --bulletin long.csv
[[ $status == 0 ]] || fail "--list of a CSV row of 1 GiB ended with status $status: $(cat "$E2E_DIR/err")"
grep -q 'VELMO TEST A' "$E2E_DIR/out" && grep -q 'VELMO TEST Z' "$E2E_DIR/out" ||
    fail "--list of a CSV row of 1 GiB lost a set: $(cat "$E2E_DIR/out")"

# A KVN value of 1 GiB in a record of a name alone, which is passed over; the
# records after it are read.
kvn=$(cat "$fixtures/optional_fields.kvn")
printf 'CCSDS_OMM_VERS = 3.0\nOBJECT_NAME = LONG' >"$E2E_WORK/long.kvn"
truncate -s 1G "$E2E_WORK/long.kvn"
printf '\n%s\n' "$kvn" >>"$E2E_WORK/long.kvn"
run_limited --list --bulletin long.kvn
[[ $status == 0 ]] || fail "--list of a KVN value of 1 GiB ended with status $status: $(cat "$E2E_DIR/err")"
(($(wc -l <"$E2E_DIR/out") == 4)) && grep -q 'VELMO TEST C' "$E2E_DIR/out" &&
    [[ $(cat "$E2E_DIR/err") == 'velmo: 1 record passed over (no EPOCH)' ]] ||
    fail "--list of a KVN value of 1 GiB gave: $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
echo PASS
