# On a window larger than 80x25 the screen stands at the top left and the rest of
# the window stays empty, blank on black (the terminal's colour pair 0).
source "$(dirname "$0")/lib.sh"

start_velmo 30
e2e_tmux resize-window -t "$E2E_SESSION" -x 100 -y 30
pass_credits
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
expect_row 17 '     [Q]uit'
expect_colors 1 31 80 - 44
expect_colors 1 81 100 - 40
expect_colors 26 1 100 - 40
answer q
expect_status 0
echo PASS
