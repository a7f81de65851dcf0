# `--report --output` waits for the disk (fsync) only when its fresh file replaces an
# earlier one, whose content a crash could otherwise lose: a file that did not exist is
# renamed into place without it. Both are watched with strace.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

if ! command -v strace >/dev/null 2>&1; then
    echo "SKIP: strace is not installed"
    exit $E2E_SKIP
fi
if ! strace -f -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace may not trace here"
    exit $E2E_SKIP
fi

copy_demo
cd "$E2E_WORK" || fail "no scratch folder"

# The run's file calls, each descriptor with its path (-y). A sanitized build's leak
# check cannot run under ptrace, so it is off for the traced runs.
traced_report() {
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 at_test_date strace -f -y -qq -e trace=fsync,fdatasync,syncfs,sync,rename,renameat,renameat2 \
        -o "$E2E_DIR/trace" "$VELMO_BIN" --report --output daily.txt </dev/null \
        >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    local status=$?
    [[ $status == 0 ]] || fail "the run ended with status $status: $(cat "$E2E_DIR/err")"
    [[ ! -s $E2E_DIR/out ]] || fail "--output wrote to standard output: $(head -c 200 "$E2E_DIR/out")"
}

# A new file: moved into place, never synced.
rm -f daily.txt
traced_report
grep -q 'rename.*\.daily\.txt\..*daily\.txt' "$E2E_DIR/trace" ||
    fail "the fresh file was not renamed into place: $(cat "$E2E_DIR/trace")"
! grep -Eq '(fsync|fdatasync|syncfs|sync)\(' "$E2E_DIR/trace" ||
    fail "a new file was synced: $(cat "$E2E_DIR/trace")"
expect_report_file daily.txt 'ISS (ZARYA)' HST 'NOAA 19' AO-07 'GOES 16' 'MOLNIYA 1-91' TIANGONG
cp daily.txt "$E2E_DIR/first.txt"

# An earlier file: the fresh file reaches the disk before it takes the earlier one's place.
printf 'yesterday\r\n' >daily.txt
traced_report
synced=$(grep -n -m 1 'fsync(.*\.daily\.txt\.' "$E2E_DIR/trace" | cut -d: -f1)
renamed=$(grep -n -m 1 'rename.*\.daily\.txt\..*daily\.txt' "$E2E_DIR/trace" | cut -d: -f1)
[[ -n $synced ]] || fail "the file that replaced an earlier one was not synced: $(cat "$E2E_DIR/trace")"
[[ -n $renamed ]] || fail "the fresh file was not renamed into place: $(cat "$E2E_DIR/trace")"
((synced < renamed)) || fail "the fresh file was synced after its rename: $(cat "$E2E_DIR/trace")"
cmp -s daily.txt "$E2E_DIR/first.txt" || fail "the replacing run wrote another report than the first"
[[ $(ls -A | grep -c '^\.daily') == 0 ]] || fail "a fresh file was left: $(ls -A)"
echo PASS
