# The unpacking program runs in the packed bulletin's folder, so a program that
# unpacks into its working directory (as unzip and gunzip do) leaves the bulletin
# where "A", "S" and "O" look for it, not in the program's own current directory.
source "$(dirname "$0")/lib.sh"

mkdir "$E2E_WORK/SAT"
cat >"$E2E_WORK/UNPACK" <<'SCRIPT'
#!/bin/sh
printf 'unpacking in %s\n' "$(pwd)"
cp -- "$1" ./BULLETIN.TXT
SCRIPT
chmod +x "$E2E_WORK/UNPACK"
printf 'ISS (ZARYA)\r\n' >"$E2E_WORK/SAT/BULLETIN.ARC"
printf 'SAT\\\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nUNPACK\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"

start_velmo
pass_credits
answer U
wait_for "unpacking in $E2E_WORK/SAT"
wait_for '<Enter> to continue:' 25
[[ -f $E2E_WORK/SAT/BULLETIN.TXT ]] || fail "the bulletin was not unpacked beside the packed one"
[[ ! -e $E2E_WORK/BULLETIN.TXT ]] || fail "the bulletin landed in the current directory"
cmp -s "$E2E_WORK/SAT/BULLETIN.ARC" "$E2E_WORK/SAT/BULLETIN.TXT" || fail "the unpacked bulletin differs"
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
