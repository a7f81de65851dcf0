# Opened at 80x24, the program asks for a larger window before it shows anything,
# and starts with the credits screen once the window is 80x25.
source "$(dirname "$0")/lib.sh"

start_velmo 24
wait_for 'Please enlarge this window to 80 columns by 25 rows (it is 80x24).' 1
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
wait_for '<Enter> to continue:' 25
expect_row 4 '               Quennal  -  VELMO.EXE'
wait_gone 'Please enlarge'
send_keys Enter
wait_for 'Selection:' 19
answer q
expect_status 0
echo PASS
