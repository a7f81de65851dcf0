# OMM bulletins in the layouts the public sources give, read without a terminal:
# Space-Track's CSV (40 columns, every value quoted, CCSDS_OMM_VERS first) and
# records that leave out the optional fields (EPHEMERIS_TYPE, CLASSIFICATION_TYPE,
# REV_AT_EPOCH) with day-of-year epochs and XML units attributes, in XML, KVN,
# JSON and CSV. Each gives the same --report and --list as the same sets as
# two-line text. Records passed over are counted in one line on standard error,
# with the first one's reason, and the sets that were read are still written.
source "$(dirname "$0")/lib.sh"

fixtures=$(cd "$(dirname "$0")/../fixtures/omm" && pwd)

# Runs velmo in the scratch folder at the tests' date: the status, then standard
# output in $E2E_DIR/out and standard error in $E2E_DIR/err.
run() {
    (cd "$E2E_WORK" && at_test_date "$VELMO_BIN" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
    status=$?
}
# The report without its heading line, which names the bulletin.
report_body() {
    run --report --bulletin "$1"
    [[ $status == 0 ]] || fail "--report of $1 ended with status $status: $(cat "$E2E_DIR/err")"
    [[ -s $E2E_DIR/err ]] && fail "--report of $1 said: $(cat "$E2E_DIR/err")"
    tail -n +2 "$E2E_DIR/out"
}
listing() {
    run --list --bulletin "$1"
    [[ $status == 0 ]] || fail "--list of $1 ended with status $status: $(cat "$E2E_DIR/err")"
    cat "$E2E_DIR/out"
}

for omm in spacetrack.csv optional_fields.xml optional_fields.kvn optional_fields.json \
    optional_fields.csv; do
    tle=$fixtures/${omm%.*}.tle
    two_line=$(report_body "$tle")
    (($(grep -c '^Satellite Name:' <<<"$two_line") == 3)) || fail "$tle does not give 3 reports"
    from_omm=$(report_body "$fixtures/$omm")
    [[ $from_omm == "$two_line" ]] ||
        fail "the report of $omm differs from that of its two-line sets:
$(diff <(echo "$from_omm") <(echo "$two_line"))"
    [[ $(listing "$fixtures/$omm") == "$(listing "$tle")" ]] ||
        fail "the listing of $omm differs from that of its two-line sets"
done

# Two records without a set among three that have one: the line counts both and
# names the first one's reason; the good sets are written and the status stays 0.
header=$(head -n 1 "$fixtures/optional_fields.csv")
mapfile -t rows < <(tail -n +2 "$fixtures/optional_fields.csv")
{
    echo "$header"
    echo "${rows[0]}"
    echo "${rows[1]}" | sed 's/,-0.11606E-4,/,,/'
    echo "${rows[1]}"
    echo "${rows[2]}" | sed 's/,10.84987654,/,fast,/'
    echo "${rows[2]}"
} >"$E2E_WORK/passed.csv"
for request in --report --list; do
    run $request --bulletin passed.csv
    [[ $status == 0 ]] || fail "$request with records passed over ended with status $status"
    [[ $(cat "$E2E_DIR/err") == 'velmo: 2 records passed over (no BSTAR)' ]] ||
        fail "$request said '$(cat "$E2E_DIR/err")' of the records passed over"
    for name in 'VELMO TEST A' 'VELMO TEST B' 'VELMO TEST C'; do
        grep -q "$name" "$E2E_DIR/out" || fail "$request did not write $name"
    done
done
run --report --bulletin passed.csv --output REPORT.TXT
[[ $(cat "$E2E_DIR/err") == 'velmo: 2 records passed over (no BSTAR)' ]] ||
    fail "--report --output said '$(cat "$E2E_DIR/err")' of the records passed over"
(($(grep -c '^Satellite Name:' "$E2E_WORK/REPORT.TXT") == 3)) || fail "REPORT.TXT lacks a set"

# One record: the singular; a name asked for is still found among the rest.
{
    echo "$header"
    echo "${rows[0]}" | sed 's/,0.23456E-3,/,1e400,/'
    echo "${rows[1]}"
} >"$E2E_WORK/one.csv"
run --report 'VELMO TEST B' --bulletin one.csv
[[ $status == 0 ]] || fail "--report of a name with a record passed over ended with status $status"
[[ $(cat "$E2E_DIR/err") == 'velmo: 1 record passed over (BSTAR out of range)' ]] ||
    fail "one record passed over gave '$(cat "$E2E_DIR/err")'"

# Two-line text has no records to count, whatever lines it passes over.
run --list --bulletin "$fixtures/spacetrack.tle"
[[ -s $E2E_DIR/err ]] && fail "two-line text said: $(cat "$E2E_DIR/err")"
echo PASS
