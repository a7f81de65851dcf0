# A spooler that never ends (it reads nothing and ignores SIGTERM) does not hold the
# program: SIGTERM and Ctrl+C end it while it waits, and by itself it gives up 30 s
# after the job ended, with a message; each time the spooler and what it started are
# ended too, and nothing was printed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
mkdir "$E2E_DIR/lp"
export VELMO_LP_LOG=$E2E_DIR/lp
PATH=$(cd "$(dirname "$0")/bin-sleeping" && pwd):$PATH
export PATH

# Whether a process still runs (one ended but not yet reaped does not).
runs() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# Prints HST on the printer and waits until the spooler has started.
print_and_wait_for_spooler() {
    rm -f "$VELMO_LP_LOG/sleeping"
    pass_credits
    answer o
    wait_row 21 'Satellite Name:'
    answer hst
    wait_for '<Enter> to continue, P to print:' 25
    answer p
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [[ -s $VELMO_LP_LOG/sleeping ]]; do
        ((SECONDS <= deadline)) || fail "the spooler never started"
        sleep 0.05
    done
    read -r spooler child <"$VELMO_LP_LOG/sleeping"
}

# The spooler and its child are gone within the time given.
expect_spooler_gone() {
    local deadline=$((SECONDS + $1))
    while runs "$spooler" || runs "$child"; do
        ((SECONDS <= deadline)) || fail "the spooler still runs"
        sleep 0.05
    done
}

# SIGTERM while the program waits for the spooler.
start_velmo
print_and_wait_for_spooler
sleep 0.5
kill -TERM "$(velmo_pid)"
started=$SECONDS
expect_status 143
((SECONDS - started <= 3)) || fail "the program took $((SECONDS - started)) s to end"
expect_spooler_gone 1
expect_terminal_usable

# Ctrl+C while it waits: the program breaks off as at a prompt.
restart_session
start_velmo
print_and_wait_for_spooler
sleep 0.5
send_keys C-c
wait_for '*Break*'
wait_for 'Hit any key to return to system'
expect_spooler_gone 3
send_keys x
expect_status 130
expect_terminal_usable

# Left alone, the program gives up on the spooler 30 s after the job ended.
restart_session
start_velmo
print_and_wait_for_spooler
started=$SECONDS
E2E_TIMEOUT=40 wait_row 21 'Device timeout: lp did not end within 30 s'
((SECONDS - started >= 29)) || fail "the program gave up after $((SECONDS - started)) s"
expect_row 19 'Selection:'
expect_spooler_gone 1
answer q
expect_status 0
echo PASS
