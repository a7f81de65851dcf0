# SIGQUIT, SIGUSR1 and SIGUSR2, whose default would end the program with the
# terminal left raw, end it as SIGTERM does: with 128 + the signal and the terminal
# given back, also during a run to a file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

for signal in QUIT:131 USR1:138 USR2:140; do
    restart_session
    start_velmo
    pass_credits
    kill -"${signal%%:*}" "$(velmo_pid)"
    expect_status "${signal##*:}"
    expect_terminal_usable
done

# During "A" to a file the file keeps every complete set.
copy_demo
set_destination OUT.TXT
filler_sets 300000 >"$E2E_WORK/BULLETIN.TXT"
restart_session
start_velmo
pass_credits
answer a
wait_for_written_blocks "$E2E_WORK/OUT.TXT"
kill -QUIT "$(velmo_pid)"
expect_status 131
expect_ends_after_complete_set "$E2E_WORK/OUT.TXT"
expect_terminal_usable
echo PASS
