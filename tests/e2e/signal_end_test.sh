# SIGTERM, SIGHUP and SIGINT from outside end the program with 128 + the signal and
# leave the terminal usable.
source "$(dirname "$0")/lib.sh"

for signal in TERM:143 HUP:129 INT:130; do
    restart_session
    start_velmo
    pass_credits
    pid=$(velmo_pid)
    [[ -n $pid ]] || fail "cannot find the program's process"
    kill -"${signal%%:*}" "$pid"
    expect_status "${signal##*:}"
    expect_terminal_usable
done
echo PASS
