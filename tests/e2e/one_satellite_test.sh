# "O" on the demo bulletin: the report of ISS (ZARYA) on the screen, then, with a
# configuration naming a file as destination, the same report in the file. The
# date is fixed a few days after the demo's epochs.
source "$(dirname "$0")/lib.sh"
E2E_DATE='2026-12-20 12:00:00'

Yellow=93
BrightWhite=97
OnBlue=44
OnBlack=40

cp "$(dirname "$0")/../../demo/BULLETIN.TXT" "$E2E_WORK/BULLETIN.TXT"

report=(
    'Satellite Name:         ISS (ZARYA)    Launch Year:        98'
    'Catalog Number:         25544          Launch Number:      067'
    'Ephemeris Type:         0              Piece of Launch:    A  '
    ''
    'Orbital Element                   Value'
    '---------------                   -----'
    'Epoch Year                        26'
    'Epoch Day (and fraction)          350.5208333    days        (12-16-2026)'
    'Orbital Inclination                51.6400       degrees'
    'Right Ascension or RAAN           120.1234       degrees'
    'Eccentricity                      .0004567'
    'Argument of Perigee                85.4321       degrees'
    'Mean Anomaly                      274.7123       degrees'
    'Mean Motion                       15.50123456    revs/day'
    'Mean Motion, 1st derivative        .00012345     rev/day^2'
    'Mean Motion, 2nd derivative        00000+0       rev/day^3'
    'BSTAR drag or rad pressure coeff   22345-3'
    'Revolution Number                 48901'
    ''
    'Perigee      265. miles           Age of data   3.5 days (as of 12-20-2026)'
    'Apogee       269. miles           Period       92.89583 minutes'
)

# To the screen: the titled screen, the report from row 3, the print pause.
start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
answer 'iss (zarya)'
wait_for '<Enter> to continue, P to print:' 25
expect_row 1 'Satellite data from BULLETIN.TXT'
expect_colors 1 1 32 $Yellow $OnBlack
expect_colors 1 33 80 - $OnBlue
expect_row 2 ''
for i in "${!report[@]}"; do
    expect_row $((3 + i)) "${report[i]%"${report[i]##*[! ]}"}"
done
expect_colors 3 1 80 $BrightWhite $OnBlue
send_keys Enter
wait_row 19 'Selection:'
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
answer q
expect_status 0

# To a file: the extracting line and the closing message below the menu, and the
# heading, an empty line and the report in the file.
restart_session
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nOUT.TXT\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"
start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
answer 'iss (zarya)'
wait_row 25 '<Enter> to continue:'
expect_row 22 ''
expect_row 23 'Extracting ISS (ZARYA) data to OUT.TXT ...'
expect_row 24 'ISS (ZARYA) data written to OUT.TXT'
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0

expected=$(printf 'Quennal - V1.0 - Data from BULLETIN.TXT\r\n\r\n'; printf '%s\r\n' "${report[@]}"; printf x)
actual=$(cat "$E2E_WORK/OUT.TXT"; printf x)
[[ $actual == "$expected" ]] || {
    diff <(printf '%s' "$expected") <(printf '%s' "$actual") | cat -A | head -20 >&2
    fail "OUT.TXT does not hold the heading and the report"
}
echo PASS
