# Tab that would take an answer past 255 characters is refused whole, as any other
# key that would; a UTF-8 file is viewed as its characters, others as their bytes.
source "$(dirname "$0")/lib.sh"

printf '1995\xe2\x80\x931999 caf\xc3\xa9 10\xc2\xb0\r\n' >"$E2E_WORK/UTF8.TXT"
printf 'caf\x82 \xc4\xc4\xc4\r\n' >"$E2E_WORK/DOS.TXT"
start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$(printf 'a%.0s' $(seq 250))"
wait_for "$(printf 'a%.0s' $(seq 26))" 24
send_keys Tab
e2e_tmux send-keys -t "$E2E_SESSION" -l b
wait_for "$(printf 'a%.0s' $(seq 26))b" 24
typed=$(for row in 21 22 23 24; do pane_row "$row"; done | tr -d '\n')
[[ $typed == "Satellite Name: $(printf 'a%.0s' $(seq 250))b" ]] ||
    fail "the answer became '$typed'"
send_keys C-u
send_keys Enter
wait_row 19 'Selection:'

answer v
wait_for 'Name of file to view or ? for list:'
answer UTF8.TXT
wait_for '<Enter> to continue:' 25
expect_row 2 '1995?1999 café 10°'
send_keys Enter
wait_for 'Name of file to view or ? for list:'
answer DOS.TXT
wait_for '<Enter> to continue:' 25
expect_row 2 'café ───'
send_keys Enter
wait_for 'Name of file to view or ? for list:'
answer ''
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
