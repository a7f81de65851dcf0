# A download from a server that stalls: Ctrl+C stops it and says so, SIGTERM ends the
# program with 143 at once; either way the bulletin keeps its bytes and mode, no
# temporary file is left, and the terminal is usable afterwards.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bulletin_server.sh"

mkdir -p "$E2E_DIR/srv"
root=$(dirname "$0")/../..
cp "$root/demo/BULLETIN.TXT" "$E2E_DIR/srv/stations.tle"
start_bulletin_server "$E2E_DIR/srv"

cp "$root/demo/BULLETIN.TXT" "$E2E_WORK/BULLETIN.TXT"
cp "$root/demo/BULLETIN.TXT" "$E2E_DIR/old.txt"
chmod 604 "$E2E_WORK/BULLETIN.TXT"
url="$BULLETIN_SERVER/stall/stations.tle?seconds=60"
printf '\r\nBULLETIN.TXT\r\n%s\r\nPKUNPAK\r\nSCRN:\r\n 0 \r\n' "$url" >"$E2E_WORK/VELMO.CFG"

expect_bulletin_kept() {
    cmp -s "$E2E_DIR/old.txt" "$E2E_WORK/BULLETIN.TXT" || fail "BULLETIN.TXT changed ($1)"
    [[ $(stat -c %a "$E2E_WORK/BULLETIN.TXT") == 604 ]] || fail "BULLETIN.TXT lost its mode ($1)"
    [[ -z $(find "$E2E_WORK" -name '.BULLETIN.TXT.*') ]] || fail "a temporary file was left ($1)"
}

start_velmo
pass_credits
answer u
wait_row 5 '100 bytes received'
send_keys C-c
wait_row 6 'download stopped'
wait_row 25 '<Enter> to continue:'
expect_bulletin_kept 'Ctrl+C'
send_keys Enter
wait_for 'Selection:' 19

answer u
wait_row 5 '100 bytes received'
started=$SECONDS
kill -TERM "$(velmo_pid)"
expect_status 143
((SECONDS - started <= 3)) || fail "SIGTERM took more than 3 s to end the program"
expect_bulletin_kept 'SIGTERM'
expect_terminal_usable
echo PASS
