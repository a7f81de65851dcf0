# "A" on the demo bulletin to a file: the extracting line, the stop hint and the
# closing line below it, and every set of the bulletin in the file in bulletin order.
# Then a key typed as the run starts on a bulletin of thousands of sets stops it at
# once: no closing line and no pause, the main menu back, the file holding what was
# written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

Yellow=93
BrightWhite=97
OnBlue=44

copy_demo
set_destination OUT.TXT
start_velmo
pass_credits
answer a
wait_row 25 '<Enter> to continue:'
expect_row 22 'Extracting all satellite data to OUT.TXT ...'
expect_row 23 'Type any key to stop'
expect_colors 23 1 20 $Yellow $OnBlue
expect_row 24 'Satellite elements written to OUT.TXT'
expect_colors 24 1 37 $BrightWhite $OnBlue
# Names are shown in full, their line's trailing blanks dropped.
expect_report_file "$E2E_WORK/OUT.TXT" 'ISS (ZARYA)' HST 'NOAA 19' AO-07 'GOES 16' \
    'MOLNIYA 1-91' TIANGONG
send_keys Enter
wait_row 19 'Selection:'
answer q
expect_status 0

restart_session
filler_sets 5000 >"$E2E_WORK/BULLETIN.TXT"
rm "$E2E_WORK/OUT.TXT"
start_velmo
pass_credits
send_keys a Enter x
expect_menu_waiting
reports=$(grep -c '^Satellite Name:' "$E2E_WORK/OUT.TXT")
((reports >= 1 && reports < 5000)) || fail "the stopped run wrote $reports reports"
separators=$(grep -c -- "^$E2E_SEPARATOR"$'\r$' "$E2E_WORK/OUT.TXT")
((separators == reports)) || fail "$reports reports but $separators separators"
[[ $(tail -n 1 "$E2E_WORK/OUT.TXT") == "$E2E_SEPARATOR"$'\r' ]] ||
    fail "the file does not end with the last separator"
answer q
expect_status 0
echo PASS
