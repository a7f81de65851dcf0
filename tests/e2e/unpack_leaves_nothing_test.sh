# What the unpacking program leaves running in its process group when it ends (here
# a child deaf to SIGHUP, which the end of the program's terminal session does not
# stop) is ended with it: it outlives neither the run nor the program.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/LEAVER" <<SCRIPT
#!/bin/sh
# The child notes itself once it ignores SIGHUP; only then does the program end.
sh -c 'trap "" HUP; echo \$\$ >"\$1"; exec sleep 1000' sh "$E2E_DIR/left" &
while [ ! -s "$E2E_DIR/left" ]; do sleep 0.01; done
echo "unpacked, one child left"
SCRIPT
chmod +x "$E2E_WORK/LEAVER"
printf 'packed\r\n' >"$E2E_WORK/BULLETIN.ARC"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nLEAVER\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"
trap '[[ -s $E2E_DIR/left ]] && kill -KILL "$(cat "$E2E_DIR/left")" 2>/dev/null; e2e_cleanup' EXIT

# Whether a process still runs (one that has ended but was not yet reaped does not).
runs() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

start_velmo
pass_credits
answer U
wait_for 'unpacked, one child left'
wait_for '<Enter> to continue:' 25
left=$(cat "$E2E_DIR/left")
[[ -n $left ]] || fail "the unpacking program did not start its child"
deadline=$((SECONDS + 3))
while runs "$left"; do
    ((SECONDS <= deadline)) || fail "the child left by the unpacking program still runs"
    sleep 0.05
done
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
expect_terminal_usable
echo PASS
