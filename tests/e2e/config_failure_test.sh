# A configuration file that ends too early stops the program at start-up with the
# failure's message and a failing status, the terminal as it was.
source "$(dirname "$0")/lib.sh"

printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nC:\\UTIL\\PKUNPAK\r\nSCRN:\r\n' >"$E2E_WORK/VELMO.CFG"
start_velmo
wait_for 'Input past end of file'
expect_status 1
pane_text | grep -qF 'VELMO.CFG' || fail "the message does not name the configuration file"
pane_text | grep -qF 'Quennal' && fail "a screen was shown before the failure"
expect_terminal_usable
echo PASS
