# A failed operation says why: a print refused by a spooler without a printer and a
# listing of a data directory that does not exist each bring back the main menu
# with one line on row 21, yellow on black, the failure's text and what the host
# said; the next key takes it away. Nothing the spooler said reaches the screen
# elsewhere. A run whose standard error is a file gets the same lines there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
PATH=$(cd "$(dirname "$0")/bin-refusing" && pwd):$PATH
export PATH

E2E_STDERR=$E2E_DIR/stderr start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
answer hst
wait_for '<Enter> to continue, P to print:' 25
answer p
wait_row 19 'Selection:'
wait_row 21 'Device unavailable: lp: Error - no default destination available.'
expect_colors 21 1 65 93 40
expect_colors 21 66 80 - 44
for row in 20 22 23 24 25; do
    expect_row "$row" ''
done
pane_text | grep -q 'lp:' && [[ $(pane_text | grep -c 'lp:') == 1 ]] ||
    fail "the spooler's words show more than once"

# The first key takes the line away; the menu goes on as ever.
e2e_tmux send-keys -t "$E2E_SESSION" -l 'v'
wait_row 19 'Selection: v'
expect_row 21 ''
send_keys Enter
wait_for 'Name of file to view or ? for list:'
answer ''
wait_row 19 'Selection:'
expect_row 21 ''

# The data directory named in the defaults does not exist.
answer d
wait_row 17 'Selection:'
answer b
wait_for 'Bulletin and Data File Directory:'
answer 'C:\NODIR'
wait_row 17 'Selection:'
answer ''
wait_row 19 'Selection:'
answer v
wait_for 'Name of file to view or ? for list:'
answer '?'
wait_row 19 'Selection:'
wait_row 21 'Path not found: C:\NODIR\*.*'
answer q
expect_status 0
expect_terminal_usable
[[ $(cat "$E2E_DIR/stderr") == "velmo: Device unavailable: lp: Error - no default destination available.
velmo: Path not found: C:\NODIR\*.*" ]] || fail "standard error holds: $(cat "$E2E_DIR/stderr")"
echo PASS
