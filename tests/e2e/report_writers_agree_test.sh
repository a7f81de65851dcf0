# A name holding control characters (bytes 01 and 02 after fifteen letters) gets one
# blank before "Launch Year:" from every writer: --report to standard output and to
# an --output file, "A" to the printer and "O" on the screen, and the file, standard
# output and the printer hold the same bytes, line ends aside.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
printf '%s\r\n' $'ABCDEFGHIJKLMNO\x01\x02' \
    '1 25544U 98067A   26350.52083333  .00012345  00000+0  22345-3 0  9996' \
    '2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016' \
    'PLAIN SAT' \
    '1 11111U 98067A   26350.52083333  .00012345  00000+0  22345-3 0  9996' \
    '2 11111  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016' \
    >"$E2E_WORK/BULLETIN.TXT"
name_row=$'Satellite Name:         ABCDEFGHIJKLMNO\x01\x02 Launch Year:        98'

report() {
    (cd "$E2E_WORK" && at_test_date "$VELMO_BIN" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err") ||
        fail "velmo $* ended with status $?: $(cat "$E2E_DIR/err")"
}

report --report --output F.TXT
expect_crlf_lines "$E2E_WORK/F.TXT"
[[ $(grep -c '' "$E2E_WORK/F.TXT") == $((1 + 2 * 23)) ]] || fail "F.TXT does not hold two reports"
[[ $(sed -n 3p "$E2E_WORK/F.TXT") == "$name_row"$'\r' ]] ||
    fail "the file's name row is $(sed -n 3p "$E2E_WORK/F.TXT" | od -c)"
report --report
cmp -s <(tr -d '\r' <"$E2E_WORK/F.TXT") "$E2E_DIR/out" ||
    fail "standard output differs from the file: $(diff <(tr -d '\r' <"$E2E_WORK/F.TXT" | cat -A) <(cat -A "$E2E_DIR/out"))"

# "A" to the printer: the job is the file's bytes.
mkdir "$E2E_DIR/lp"
export VELMO_LP_LOG=$E2E_DIR/lp
PATH=$(cd "$(dirname "$0")/bin" && pwd):$PATH
export PATH
set_destination LPT1:
start_velmo
pass_credits
answer a
wait_row 25 '<Enter> to continue:'
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
cmp -s "$E2E_WORK/F.TXT" "$VELMO_LP_LOG/jobs" ||
    fail "the printed job differs from the file: $(cmp "$E2E_WORK/F.TXT" "$VELMO_LP_LOG/jobs")"

# "O" on the screen, which shows the two bytes as signs: one blank after them.
restart_session
set_destination SCRN:
start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
answer 25544
wait_for '<Enter> to continue, P to print:' 25
row=$(pane_row 3)
signs=${row#'Satellite Name:         ABCDEFGHIJKLMNO'}
signs=${signs%' Launch Year:        98'}
[[ $signs != "$row" && -n $signs && $signs != *' '* ]] ||
    fail "row 3 is '$row', expected the name, its two signs, one blank and \"Launch Year:\""
expect_row 4 'Catalog Number:         25544          Launch Number:      067'
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
