# An unpacking program that heeds neither Ctrl+C nor SIGTERM is left by three Ctrl+C
# within two seconds: it is ended with what it started, SIGKILL following SIGTERM,
# and the pause comes as after any run. Fewer Ctrl+C only reach the program.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/STUBBORN" <<SCRIPT
#!/bin/sh
trap 'echo "interrupt ignored"' INT
trap '' TERM
sleep 1000 &
echo "\$\$ \$!" >"$E2E_DIR/stubborn"
echo "stubborn unpacker running"
while :; do sleep 0.1; done
SCRIPT
chmod +x "$E2E_WORK/STUBBORN"
printf 'packed\r\n' >"$E2E_WORK/BULLETIN.ARC"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nSTUBBORN\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"

runs() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

start_velmo
pass_credits
answer U
wait_for 'stubborn unpacker running'
read -r unpacker child <"$E2E_DIR/stubborn"

# One Ctrl+C goes to the program, which shrugs it off.
send_keys C-c
wait_for 'interrupt ignored'
sleep 2.2
runs "$unpacker" || fail "one Ctrl+C ended the unpacking program"

# Three within two seconds end it and what it started.
send_keys C-c
send_keys C-c
send_keys C-c
started=$SECONDS
E2E_TIMEOUT=4 wait_for '<Enter> to continue:' 25
((SECONDS - started <= 3)) || fail "the unpacking program took $((SECONDS - started)) s to end"
deadline=$((SECONDS + 2))
while runs "$unpacker" || runs "$child"; do
    ((SECONDS <= deadline)) || fail "the unpacking program or its child still runs"
    sleep 0.05
done
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
expect_terminal_usable
echo PASS
