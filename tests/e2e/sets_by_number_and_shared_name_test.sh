# "O" with a catalog number: the set of that number on the screen, whatever its
# name, under the name of its own name line; then the same to a file on a bulletin
# that opens with header text and a key template. "S" with a name that stands on
# hundreds of debris sets among other selected names: that name gets its first set
# only, and the other names are still found.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

# The demo's sets below a header of the kind amateur bulletins carry.
with_header() {
    printf '%s\r\n' 'SB KEPS @ AMSAT  $ORB26354.N' 'ORBITAL ELEMENTS, WITH THE FOLLOWING KEY:' \
        '1 AAAAAU 00  0  0 BBBBB.BBBBBBBB  .CCCCCCCC  00000-0  00000-0 0  DDDZ' \
        '2 AAAAA EEE.EEEE FFF.FFFF GGGGGGG HHH.HHHH III.IIII JJ.JJJJJJJJKKKKKZ' '' \
        'TO ALL RADIO AMATEURS BT' ''
    cat "$E2E_DEMO/BULLETIN.TXT"
    printf '/EX\r\n'
}

copy_demo
start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
answer 25544
wait_for '<Enter> to continue, P to print:' 25
expect_row 1 'Satellite data from BULLETIN.TXT'
expect_row 3 'Satellite Name:         ISS (ZARYA)    Launch Year:        98'
expect_row 4 'Catalog Number:         25544          Launch Number:      067'
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0

restart_session
with_header >"$E2E_WORK/BULLETIN.TXT"
set_destination OUT.TXT
start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
answer 07530
wait_row 25 '<Enter> to continue:'
expect_row 23 'Extracting 07530 data to OUT.TXT ...'
expect_row 24 '07530 data written to OUT.TXT'
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
mapfile -t lines < <(tr -d '\r' <"$E2E_WORK/OUT.TXT")
((${#lines[@]} == 23)) || fail "OUT.TXT has ${#lines[@]} lines, expected 23"
[[ ${lines[2]} == 'Satellite Name:         AO-07          Launch Year:        74' ]] ||
    fail "the report is not of AO-07: '${lines[2]}'"
[[ ${lines[3]} == 'Catalog Number:         07530'* ]] || fail "row 2 is '${lines[3]}'"

# ISS, 400 debris sets of one name, then the rest of the demo; three names selected.
restart_session
{
    head -n 3 "$E2E_DEMO/BULLETIN.TXT"
    awk 'BEGIN {
        for (i = 1; i <= 400; i++) {
            printf "%-24s\r\n", "FENGYUN 1C DEB"
            printf "1 %05dU 99025A   26350.52083333  .00012345  00000+0  22345-3 0  9996\r\n", 30000 + i
            printf "2 %05d  98.6400 120.1234 0004567  85.4321 274.7123 14.50123456489016\r\n", 30000 + i
        }
    }'
    tail -n +4 "$E2E_DEMO/BULLETIN.TXT"
} >"$E2E_WORK/BULLETIN.TXT"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nOUT.TXT\r\n 3 \r\n%s\r\n%s\r\n%s\r\n' \
    'FENGYUN 1C DEB' HST tiangong >"$E2E_WORK/VELMO.CFG"
start_velmo
pass_credits
answer s
wait_row 25 '<Enter> to continue:'
expect_row 22 'Extracting selected satellites to OUT.TXT ...'
expect_row 23 ' 3  satellite data sets written to OUT.TXT'
expect_report_file "$E2E_WORK/OUT.TXT" 'FENGYUN 1C DEB' HST TIANGONG
grep -q $'^Catalog Number:         30001 ' "$E2E_WORK/OUT.TXT" ||
    fail "the debris report is not of the first debris set"
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
