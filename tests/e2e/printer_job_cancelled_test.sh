# A printer job still being written when the program is ended by a signal is
# cancelled, not half sent: during "A" to LPT1: SIGTERM or SIGHUP leaves the spooler
# uncalled. A run that ends sends its job whole, once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
set_destination LPT1:
filler_sets 300000 >"$E2E_WORK/BULLETIN.TXT"
mkdir "$E2E_DIR/lp"
export VELMO_LP_LOG=$E2E_DIR/lp
PATH=$(cd "$(dirname "$0")/bin" && pwd):$PATH
export PATH

# The size of the deleted file the program holds open for the job, or 0.
spool_size() {
    local fd size=0
    for fd in /proc/"$1"/fd/*; do
        [[ $(readlink "$fd") == *'(deleted)' ]] && size=$(stat -L -c %s "$fd" 2>/dev/null || echo 0)
    done
    echo "$size"
}

for signal in TERM:143 HUP:129; do
    restart_session
    start_velmo
    pass_credits
    answer a
    wait_for 'Extracting all satellite data to LPT1: ...'
    # The job gathers in a file without a name; once it holds some of the sets,
    # the program is ended.
    pid=$(velmo_pid)
    deadline=$((SECONDS + E2E_TIMEOUT))
    until (($(spool_size "$pid") > 1000000)); do
        ((SECONDS <= deadline)) || fail "the job never grew"
        sleep 0.02
    done
    kill -"${signal%%:*}" "$pid"
    expect_status "${signal##*:}"
    [[ ! -e $VELMO_LP_LOG/arguments && ! -e $VELMO_LP_LOG/jobs ]] ||
        fail "part of the job reached the spooler after SIG${signal%%:*}"
    expect_terminal_usable
done

# The same run on a short bulletin sends one whole job.
copy_demo
set_destination LPT1:
restart_session
start_velmo
pass_credits
answer a
wait_for 'Satellite elements written to LPT1:'
[[ $(grep -c '' "$VELMO_LP_LOG/arguments") == 1 ]] || fail "lp was not called once"
expect_crlf_lines "$VELMO_LP_LOG/jobs"
[[ $(grep -c '^Satellite Name:' "$VELMO_LP_LOG/jobs") == $(grep -c '^1 ' "$E2E_WORK/BULLETIN.TXT") ]] ||
    fail "the job does not hold every set"
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
