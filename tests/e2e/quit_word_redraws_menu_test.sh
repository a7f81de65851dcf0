# A longer answer that begins with Q selects nothing: the menu comes back afresh.
source "$(dirname "$0")/lib.sh"

start_velmo
pass_credits
answer QUIT
wait_gone 'QUIT'
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
expect_row 19 'Selection:'
expect_row 20 ''
[[ ! -e $E2E_DIR/status ]] || fail "the program ended on QUIT"
answer Q
expect_status 0
echo PASS
