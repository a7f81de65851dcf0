# While the window is smaller than 80x25 only the request to enlarge it shows,
# broken between words to fit a narrow window; Ctrl+C, q and Esc end the program at
# once, with the terminal given back, and other keys are not kept for later.
source "$(dirname "$0")/lib.sh"

for key in q:0 Escape:0 C-c:130; do
    restart_session
    start_velmo 24
    wait_for 'Please enlarge this window to 80 columns by 25 rows (it is 80x24).' 1
    send_keys "${key%%:*}"
    E2E_TIMEOUT=2 expect_status "${key##*:}"
    expect_terminal_usable
done

# Too small in the middle of a run of the menu, and narrow: the request wraps.
restart_session
start_velmo
pass_credits
e2e_tmux resize-window -t "$E2E_SESSION" -x 30 -y 25
wait_row 1 'Please enlarge this window to'
expect_row 2 '80 columns by 25 rows (it is'
expect_row 3 '30x25).'
# A key typed meanwhile is dropped, not acted on once the window is large again.
e2e_tmux send-keys -t "$E2E_SESSION" -l 'x'
sleep 0.5
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
wait_row 19 'Selection:'
wait_gone 'Please enlarge'
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 24
wait_for 'Please enlarge this window' 1
send_keys q
E2E_TIMEOUT=2 expect_status 0
expect_terminal_usable
echo PASS
