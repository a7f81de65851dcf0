# "H" shows the four help pages, each ending with its pause, then the main menu.
source "$(dirname "$0")/lib.sh"

start_velmo
pass_credits
answer H
wait_row 3 'VELMO extracts satellite orbital element data from standard NASA 2-line'
expect_row 1 'Quennal  -  Help  -  V1.0'
expect_row 12 '   [D]efaults can be set and are stored in VELMO.CFG.'
expect_colors 12 44 52 93 44
expect_colors 12 53 53 97 44
expect_row 25 '<Enter> to continue:'
send_keys Enter
wait_row 4 'The NASA satellite bulletin 2-line data is presented in the following format:'
send_keys Enter
wait_row 7 'Line 1 Data:'
expect_row 24 '69-69    Check sum (Modulo 10)'
expect_row 25 '<Enter> to continue:'
expect_colors 4 1 69 93 44
send_keys Enter
wait_row 7 'Line 2 Data:'
expect_colors 5 1 69 93 44
expect_colors 4 1 69 97 44
send_keys Enter
wait_row 1 'Quennal  -  Main Menu  -  V1.0'
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
