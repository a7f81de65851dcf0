# A `--report --output` that fails keeps the earlier file as it was, with its mode
# (and, run as root, its owner and group), and says so; a run that succeeds replaces
# it keeping them. Running out of memory (under `ulimit -v`) is "velmo: out of
# memory" with status 1, the earlier file kept, for --report and --list alike.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
cd "$E2E_WORK" || fail "no scratch folder"

# Good records, then a fault: the JSON file is not well-formed.
printf '[{"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544,"EPOCH":"2026-12-16T12:30:00","MEAN_MOTION":15.5,"ECCENTRICITY":0.0004567,"INCLINATION":51.64,"RA_OF_ASC_NODE":120.1234,"ARG_OF_PERICENTER":85.4321,"MEAN_ANOMALY":274.7123,"BSTAR":0.00022345,"MEAN_MOTION_DOT":0.00012345,"MEAN_MOTION_DDOT":0},\n{"OBJECT_NAME": "BROKEN", \n' >broken.json

earlier() {
    printf 'yesterday\r\n' >daily.txt
    chmod 640 daily.txt
    if ((EUID == 0)); then chown 1234:5678 daily.txt; fi
    before=$(stat -c '%a %u %g' daily.txt)
}

earlier
"$VELMO_BIN" --report --bulletin broken.json --output daily.txt </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
[[ $status == 1 ]] || fail "a broken bulletin ended with status $status"
[[ $(cat daily.txt) == $'yesterday\r' ]] || fail "a failed run changed the earlier report: $(head -c 200 daily.txt)"
[[ $(stat -c '%a %u %g' daily.txt) == "$before" ]] || fail "a failed run changed the file's mode or owner"
[[ $(head -n 1 "$E2E_DIR/err") == 'velmo: broken.json: '* &&
    $(tail -n 1 "$E2E_DIR/err") == 'velmo: daily.txt: not replaced, the earlier file is kept' ]] ||
    fail "the failure was told as '$(cat "$E2E_DIR/err")'"
[[ $(ls -A | grep -c '^\.daily') == 0 ]] || fail "a fresh file was left: $(ls -A)"

at_test_date "$VELMO_BIN" --report --output daily.txt </dev/null 2>"$E2E_DIR/err"
status=$?
[[ $status == 0 ]] || fail "the run ended with status $status: $(cat "$E2E_DIR/err")"
[[ $(stat -c '%a %u %g' daily.txt) == "$before" ]] ||
    fail "the replaced file is $(stat -c '%a %u %g' daily.txt), was $before"
expect_report_file daily.txt 'ISS (ZARYA)' HST 'NOAA 19' AO-07 'GOES 16' 'MOLNIYA 1-91' TIANGONG

# Out of memory: a JSON bulletin is held whole, so a large one from a pipe needs more
# than the limit allows. The sanitizers reserve more address space than any limit.
if grep -qa __asan_init "$VELMO_BIN"; then
    echo "PASS (out of memory not tried under the sanitizers)"
    exit 0
fi
big_json() {
    printf '['
    yes '{"OBJECT_NAME":"FILLER","NORAD_CAT_ID":1},' | head -c 400000000
    printf '{}]'
}
earlier
big_json | (ulimit -v 300000 && exec "$VELMO_BIN" --report --bulletin - --output daily.txt) \
    >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=${PIPESTATUS[1]}
[[ $status == 1 ]] || fail "running out of memory ended --report with status $status: $(cat "$E2E_DIR/err")"
[[ $(cat "$E2E_DIR/err") == $'velmo: out of memory\nvelmo: daily.txt: not replaced, the earlier file is kept' ]] ||
    fail "running out of memory was told as '$(cat "$E2E_DIR/err")'"
[[ $(cat daily.txt) == $'yesterday\r' ]] || fail "running out of memory changed the earlier report"
[[ $(ls -A | grep -c '^\.daily') == 0 ]] || fail "a fresh file was left: $(ls -A)"

big_json | (ulimit -v 300000 && exec "$VELMO_BIN" --list --bulletin -) >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=${PIPESTATUS[1]}
[[ $status == 1 && $(cat "$E2E_DIR/err") == 'velmo: out of memory' ]] ||
    fail "running out of memory ended --list with status $status: $(cat "$E2E_DIR/err")"
[[ -s $E2E_DIR/out ]] && fail "--list wrote after running out of memory"
echo PASS
