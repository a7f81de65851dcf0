# An answer holding a comma brings "Redo from start" and a new prompt below it,
# without a redraw.
source "$(dirname "$0")/lib.sh"

start_velmo
pass_credits
answer 'a,b'
wait_for 'Redo from start' 21
expect_row 19 'Selection: a,b'
expect_row 20 ''
expect_row 21 'Redo from start'
wait_for 'Selection:' 22
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
answer q
expect_status 0
echo PASS
