# The runs never overwrite what they must not: VELMO.CFG as the destination is
# refused by "A", "S" and "O" before anything is opened, as the bulletin is, and the
# settings load as before on the next start; a bulletin that cannot be opened leaves
# an earlier report in the destination as it was, since the bulletin is opened first.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
set_destination velmo.cfg
cp "$E2E_WORK/VELMO.CFG" "$E2E_DIR/settings.before"
start_velmo
pass_credits
expect_row 6 '     Extract elements from BULLETIN.TXT to velmo.cfg'
for run in a s o; do
    answer "$run"
    if [[ $run == o ]]; then
        wait_row 21 'Satellite Name:'
        answer hst
    fi
    wait_row 21 'File already open: velmo.cfg'
    expect_row 19 'Selection:'
    cmp -s "$E2E_DIR/settings.before" "$E2E_WORK/VELMO.CFG" ||
        fail "\"$run\" changed the settings file"
done
answer q
expect_status 0
restart_session
start_velmo
pass_credits
expect_row 6 '     Extract elements from BULLETIN.TXT to velmo.cfg'
answer q
expect_status 0

# A bulletin name with a wildcard is found but cannot be opened.
awk 'NR == 2 { print "BULL*.TXT\r"; next } { print }' "$E2E_DIR/settings.before" >"$E2E_WORK/VELMO.CFG"
set_destination OUT.TXT
printf 'an earlier report\r\n' >"$E2E_WORK/OUT.TXT"
restart_session
start_velmo
pass_credits
for run in a s o; do
    answer "$run"
    if [[ $run == o ]]; then
        wait_row 21 'Satellite Name:'
        answer hst
    fi
    wait_row 21 'Bad file name: BULL*.TXT'
    [[ $(cat "$E2E_WORK/OUT.TXT") == $'an earlier report\r' ]] ||
        fail "\"$run\" emptied the earlier report"
done
answer q
expect_status 0
echo PASS
