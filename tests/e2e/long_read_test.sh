# A file of one endless line (a sparse 200 GB file, /proc/self/pagemap) shown in "V"
# keeps the program listening: SIGTERM, SIGHUP and Ctrl+C end it within a second,
# and its memory stays flat while it reads.
source "$(dirname "$0")/lib.sh"

truncate -s 200G "$E2E_WORK/HUGE.TXT" 2>/dev/null || {
    echo "SKIP: no sparse files here"
    exit $E2E_SKIP
}

# Starts the program and has it read the file given, for a moment.
start_reading() {
    restart_session
    start_velmo
    pass_credits
    answer v
    wait_for 'Name of file to view or ? for list:'
    answer "$1"
    wait_for "File: $1"
    sleep 1.5
}

# The resident memory of the program in KiB.
resident_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$(velmo_pid)/status"
}

# Expects the exit status within a second of the time given (from EPOCHREALTIME).
expect_quick_status() {
    E2E_TIMEOUT=2 expect_status "$1"
    awk -v from="$2" -v to="$EPOCHREALTIME" 'BEGIN { exit !(to - from < 1.0) }' ||
        fail "the program took more than a second to end"
}

for signal in TERM:143 HUP:129; do
    start_reading HUGE.TXT
    first=$(resident_kib)
    sleep 1
    second=$(resident_kib)
    ((second < 65536 && second - first < 4096)) ||
        fail "memory grew from $first KiB to $second KiB while reading"
    pid=$(velmo_pid)
    sent=$EPOCHREALTIME
    kill -"${signal%%:*}" "$pid"
    expect_quick_status "${signal##*:}" "$sent"
    expect_terminal_usable
done

start_reading HUGE.TXT
sent=$EPOCHREALTIME
send_keys C-c
E2E_TIMEOUT=2 wait_for '*Break*'
awk -v from="$sent" -v to="$EPOCHREALTIME" 'BEGIN { exit !(to - from < 1.0) }' ||
    fail "Ctrl+C took more than a second to be noticed"
sent=$EPOCHREALTIME
send_keys x
expect_quick_status 130 "$sent"
expect_terminal_usable

start_reading /proc/self/pagemap
pid=$(velmo_pid)
sent=$EPOCHREALTIME
kill -TERM "$pid"
expect_quick_status 143 "$sent"

# A line of 200 MB is shown cut to 32,767 characters, without holding the rest.
head -c 200000000 /dev/zero | tr '\0' x >"$E2E_WORK/LONG.TXT"
restart_session
start_velmo
pass_credits
answer v
wait_for 'Name of file to view or ? for list:'
answer LONG.TXT
E2E_TIMEOUT=20 wait_for '<Enter> to continue:' 25
kib=$(resident_kib)
((kib < 65536)) || fail "the program holds $kib KiB after showing the line"
send_keys Enter
wait_for 'Name of file to view or ? for list:'
answer ''
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
