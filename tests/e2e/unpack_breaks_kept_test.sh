# The three Ctrl+C that end an unpacking program are the program's: the first ends
# it (here a sleep, which Ctrl+C interrupts), and the others, reaching VELMO after
# the program's end, are dropped at the pause instead of ending VELMO with "*Break*".
# Defaults changed and not saved are still there afterwards. Later, Ctrl+C at a
# prompt breaks as ever.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/SLEEPER" <<'SCRIPT'
#!/bin/sh
echo "unpacking slowly"
exec sleep 1000
SCRIPT
chmod +x "$E2E_WORK/SLEEPER"
printf 'packed\r\n' >"$E2E_WORK/BULLETIN.ARC"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nSLEEPER\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"

start_velmo
pass_credits
# A change of the defaults that is not saved.
answer d
wait_row 14 'Selection:'
answer t
wait_for 'Bulletin File Name in text format:'
answer unsaved.txt
wait_row 14 'Selection:'
answer ''
wait_row 6 '     Extract elements from UNSAVED.TXT to SCRN:'

answer u
wait_for 'unpacking slowly'
# Typed by hand: the first ends the program, the other two come just after its end.
send_keys C-c
wait_for '<Enter> to continue:' 25
send_keys C-c
sleep 0.1
send_keys C-c
sleep 0.5
pane_text | grep -qF '*Break*' && fail "Ctrl+C typed for the unpacking program ended VELMO"
[[ -s $E2E_DIR/status ]] && fail "VELMO ended after the unpacking program"
send_keys Enter
wait_row 19 'Selection:'
expect_row 6 '     Extract elements from UNSAVED.TXT to SCRN:'

# Past the pause, Ctrl+C at a prompt is the break it always was.
send_keys C-c
wait_for '*Break*'
send_keys Enter
expect_status 130
expect_terminal_usable
echo PASS
