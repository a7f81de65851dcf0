# Keys as the terminal sends them reach the line editor: cursor keys, a lone Esc,
# and characters outside ASCII that the code page has.
source "$(dirname "$0")/lib.sh"

type_text() {
    e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"
}

start_velmo
pass_credits

type_text 'abc'
send_keys Home
type_text 'X'
wait_row 19 'Selection: Xbc'
send_keys End Left
type_text 'Y'
wait_row 19 'Selection: XbY'
send_keys Escape
wait_row 19 'Selection:'

type_text 'one two'
send_keys C-Left
type_text 'T'
wait_row 19 'Selection: one Two'
send_keys C-u

# e acute and a light shade are in the code page, the euro sign is not.
type_text 'é░€z'
wait_row 19 'Selection: é░z'

send_keys C-u
answer q
expect_status 0
echo PASS
