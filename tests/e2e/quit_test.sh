# A lower-case q ends the program with status 0; the last screen stays visible and
# the terminal works as before.
source "$(dirname "$0")/lib.sh"

start_velmo
pass_credits
answer q
expect_status 0
wait_for 'Quennal  -  Main Menu  -  V1.0'
wait_for 'Selection: q'
expect_terminal_usable
echo PASS
