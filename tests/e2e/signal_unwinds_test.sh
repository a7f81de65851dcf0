# A signal that ends the program unwinds it first: SIGTERM during "A" to a file
# leaves the file ending after a complete set (nothing buffered is lost), and an
# unpacking program that ignores SIGHUP and SIGTERM is ended with the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
set_destination OUT.TXT
filler_sets 300000 >"$E2E_WORK/BULLETIN.TXT"
start_velmo
pass_credits
answer a
# Wait until more than one output block has been written, then end the program.
wait_for_written_blocks "$E2E_WORK/OUT.TXT"
kill -TERM "$(velmo_pid)"
expect_status 143
reports=$(grep -c '^Satellite Name:' "$E2E_WORK/OUT.TXT")
separators=$(grep -c -- "^$E2E_SEPARATOR"$'\r$' "$E2E_WORK/OUT.TXT")
((reports >= 1 && reports < 300000)) || fail "the ended run wrote $reports reports"
((separators == reports)) || fail "$reports reports but $separators separators"
expect_ends_after_complete_set "$E2E_WORK/OUT.TXT"
expect_terminal_usable

# An unpacking program that ignores the signals that end the program.
restart_session
cat >"$E2E_WORK/STUBBORN" <<'SCRIPT'
#!/bin/sh
trap '' HUP TERM INT
echo "stubborn unpacker running"
while :; do sleep 1; done
SCRIPT
chmod +x "$E2E_WORK/STUBBORN"
printf 'packed\r\n' >"$E2E_WORK/BULLETIN.ARC"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nSTUBBORN\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"
start_velmo
pass_credits
answer U
wait_for 'stubborn unpacker running'
pid=$(velmo_pid)
unpacker=$(pgrep -P "$pid" | head -n 1)
[[ -n $unpacker ]] || fail "cannot find the unpacking program's process"
kill -HUP "$pid"
expect_status 129
deadline=$((SECONDS + E2E_TIMEOUT))
while ps -o stat= -p "$unpacker" 2>/dev/null | grep -qv '^Z'; do
    ((SECONDS <= deadline)) || fail "the unpacking program outlived the program"
    sleep 0.1
done
expect_terminal_usable
echo PASS
