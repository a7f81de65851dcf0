# U with a URL as the packed bulletin: typed in lower case in the defaults menu, it
# keeps its case; the main menu's row 4 shows it shortened; U downloads it in rows 3 to
# 24 (the URL, the bytes received, the outcome) and the report comes from the new
# bulletin.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bulletin_server.sh"

# The fixed date must not move the files' times, which If-Modified-Since carries.
export NO_FAKE_STAT=1

BrightWhite=97
OnBlack=40

mkdir -p "$E2E_DIR/srv"
printf '%s\n' 'FETCHED SAT' \
    '1 25544U 98067A   26150.50000000  .00012345  00000+0  22345-3 0  9996' \
    '2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016' \
    >"$E2E_DIR/srv/stations.tle"
start_bulletin_server "$E2E_DIR/srv"

root=$(dirname "$0")/../..
cp "$root/demo/BULLETIN.TXT" "$root/demo/VELMO.CFG" "$E2E_WORK/"
chmod 640 "$E2E_WORK/BULLETIN.TXT"
touch -d '2020-01-02 03:04:00 UTC' "$E2E_WORK/BULLETIN.TXT"
url="$BULLETIN_SERVER/slow/stations.tle?pieces=3&delay=0.2"

start_velmo
pass_credits
answer d
wait_for 'Selection:'
answer p
wait_for 'Bulletin file name in packed format:'
answer "$url"
wait_for "$url"
answer ''
wait_for 'Selection:' 19
shortened="...${url: -41}"
expect_row 4 "     [U]npack Bulletin Element File $shortened"
expect_row 5 ''

answer u
wait_for '1 element set received; BULLETIN.TXT replaced'
expect_row 1 'Quennal  -  Unpacking'
expect_row 3 ''
expect_row 4 "$url"
expect_row 5 "$(wc -c <"$E2E_DIR/srv/stations.tle") bytes received"
expect_row 6 '1 element set received; BULLETIN.TXT replaced'
wait_row 25 '<Enter> to continue:'
expect_colors 4 1 80 $BrightWhite $OnBlack
expect_colors 25 1 21 $BrightWhite $OnBlack
cmp -s "$E2E_DIR/srv/stations.tle" "$E2E_WORK/BULLETIN.TXT" || fail "BULLETIN.TXT is not the download"
[[ $(stat -c %a "$E2E_WORK/BULLETIN.TXT") == 640 ]] || fail "BULLETIN.TXT lost its mode"
grep -q '"User-Agent": "velmo/1.0"' "$BULLETIN_SERVER_LOG" || fail "no User-Agent velmo/1.0"
grep -q '"If-Modified-Since": "Thu, 02 Jan 2020 03:04:00 GMT"' "$BULLETIN_SERVER_LOG" ||
    fail "no If-Modified-Since from the old bulletin"
[[ -z $(find "$E2E_WORK" -name '.BULLETIN.TXT.*') ]] || fail "a temporary file was left"

send_keys Enter
wait_for 'Selection:' 19
answer o
wait_for 'Satellite Name:'
answer 'fetched sat'
wait_for '<Enter> to continue, P to print:'
expect_row 3 'Satellite Name:         FETCHED SAT    Launch Year:        98'
send_keys Enter
wait_for 'Selection:' 19
answer q
expect_status 0
echo PASS
