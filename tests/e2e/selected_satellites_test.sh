# "S" with the demo's three selected names to a file: the extracting line, the
# count that writes over the stop hint, and the three reports in the file. Then a
# key typed as the run starts on a bulletin of thousands of sets stops it at once:
# no count and no pause, the main menu back, the file holding what was written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
set_destination OUT.TXT
start_velmo
pass_credits
answer s
wait_row 25 '<Enter> to continue:'
expect_row 20 ''
expect_row 21 ''
expect_row 22 'Extracting selected satellites to OUT.TXT ...'
expect_row 23 ' 3  satellite data sets written to OUT.TXT'
expect_row 24 ''
expect_report_file "$E2E_WORK/OUT.TXT" 'ISS (ZARYA)' HST 'NOAA 19'
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0

# ISS first, then 5000 sets of no selected name, then the rest of the demo.
restart_session
{
    head -n 3 "$E2E_DEMO/BULLETIN.TXT"
    filler_sets 5000
    tail -n +4 "$E2E_DEMO/BULLETIN.TXT"
} >"$E2E_WORK/BULLETIN.TXT"
rm "$E2E_WORK/OUT.TXT"
start_velmo
pass_credits
send_keys s Enter x
expect_menu_waiting
expect_report_file "$E2E_WORK/OUT.TXT" 'ISS (ZARYA)'
answer q
expect_status 0
echo PASS
