# A window made smaller than 80x25 shows a request to enlarge it; back at 80x25
# the screen returns as it was and the program goes on.
source "$(dirname "$0")/lib.sh"

start_velmo
pass_credits
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 24
wait_for 'Please enlarge this window to 80 columns by 25 rows' 1
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
wait_for 'Quennal  -  Main Menu  -  V1.0' 1
expect_row 17 '     [Q]uit'
expect_row 19 'Selection:'
# Keys typed after the resize still reach the prompt.
e2e_tmux send-keys -t "$E2E_SESSION" -l 'x'
wait_for 'Selection: x' 19
send_keys BSpace
answer q
expect_status 0
echo PASS
