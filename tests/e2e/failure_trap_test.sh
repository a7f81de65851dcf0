# A destination in a folder that does not exist makes every run fail: the main
# menu comes back, freshly drawn, each time, with one line on row 21 in the title's
# colours that says why, gone at the next key, and no file left open; after the
# destination is set to the screen the same run works.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
set_destination 'NOSUCH\OUT.TXT'
start_velmo
pass_credits
expect_row 6 '     Extract elements from BULLETIN.TXT to NOSUCH\OUT.TXT'

# Types a selection, sees it on the prompt's row, then gives Enter.
choose() {
    e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"
    wait_row 19 "Selection: $1"
    send_keys Enter
}

# Waits for the main menu after a failure: the answer rows are empty again but for
# the failure's line on row 21, yellow on black.
expect_fresh_menu() {
    wait_row 19 'Selection:'
    expect_row 1 'Quennal  -  Main Menu  -  V1.0'
    for row in $(seq 20 25); do
        if ((row == 21)); then
            expect_row 21 'Path not found: NOSUCH\OUT.TXT'
            expect_colors 21 1 30 93 40
        else
            expect_row "$row" ''
        fi
    done
}

for attempt in 1 2; do
    choose o
    wait_row 21 'Satellite Name:'
    answer 'iss (zarya)'
    expect_fresh_menu
done
# The other runs open the destination in their own order and fail the same way.
choose a
expect_fresh_menu
choose s
expect_fresh_menu
[[ ! -e $E2E_WORK/NOSUCH ]] || fail "the missing folder was created"
# The first key takes the line away; the row is blue again.
expect_menu_waiting
expect_row 21 ''
expect_colors 21 1 80 - 44

# Channels 1 and 2 were closed by every failure: the next run opens them again.
answer d
wait_row 17 'Selection:'
answer d
wait_for 'Extracted data destination ([P]rinter, [S]creen, [F]ile):'
answer s
wait_row 17 'Selection:'
answer ''
wait_row 6 '     Extract elements from BULLETIN.TXT to SCRN:'
answer o
wait_row 21 'Satellite Name:'
answer 'iss (zarya)'
wait_for '<Enter> to continue, P to print:' 25
expect_row 3 'Satellite Name:         ISS (ZARYA)    Launch Year:        98'
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
