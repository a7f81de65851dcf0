# Ctrl+C at a prompt ends the program after its two messages and one more key.
source "$(dirname "$0")/lib.sh"

start_velmo
pass_credits
e2e_tmux send-keys -t "$E2E_SESSION" -l 'abc'
wait_for 'Selection: abc' 19
send_keys C-c
wait_for '*Break*'
wait_for 'Hit any key to return to system'
[[ ! -e $E2E_DIR/status ]] || fail "the program ended before the key"
send_keys x
expect_status 130
wait_for 'Hit any key to return to system'
expect_terminal_usable
echo PASS
