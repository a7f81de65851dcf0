# velmo BULLETIN: the main menu names the bulletin given, the runs read it and name
# it in their files, and saving the defaults keeps the configured bulletin. A
# bulletin that is not there is told before the terminal is taken, with status 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
set_destination OUT.TXT
mkdir -p "$E2E_DIR/sats"
sed -n 4,9p "$E2E_DEMO/BULLETIN.TXT" >"$E2E_DIR/sats/Two Sets.tle"
bulletin="$E2E_DIR/sats/Two Sets.tle"
config_before=$(cat "$E2E_WORK/VELMO.CFG")

start_velmo 25 "$bulletin"
pass_credits
# The menu's row: the path as given (it may reach past the window's edge).
[[ $(pane_row 6) == "     Extract elements from $E2E_DIR/sats/"* ]] ||
    fail "the menu does not name the bulletin given: '$(pane_row 6)'"
answer a
wait_row 25 '<Enter> to continue:'
send_keys Enter
wait_row 19 'Selection:'
[[ $(report_names "$E2E_WORK/OUT.TXT" | paste -sd,) == 'HST,NOAA 19' ]] ||
    fail "the run did not read the bulletin given: $(report_names "$E2E_WORK/OUT.TXT")"
[[ $(head -n 1 "$E2E_WORK/OUT.TXT") == "Quennal - V1.0 - Data from $bulletin"$'\r' ]] ||
    fail "the file's heading is '$(head -n 1 "$E2E_WORK/OUT.TXT")'"
# The same bytes as velmo --report writes for that bulletin.
(cd "$E2E_WORK" && at_test_date "$VELMO_BIN" --report --bulletin "$bulletin" \
    --output CLI.TXT </dev/null) || fail "velmo --report failed"
cmp -s "$E2E_WORK/OUT.TXT" "$E2E_WORK/CLI.TXT" || fail "--report wrote other bytes than the menus"
answer d
wait_for 'Default Menu'
answer s
wait_for 'Default Menu'
answer ''
wait_row 19 'Selection:'
answer q
expect_status 0
[[ $(cat "$E2E_WORK/VELMO.CFG") == "$config_before" ]] ||
    fail "saving the defaults changed VELMO.CFG: $(cat -A "$E2E_WORK/VELMO.CFG")"

(cd "$E2E_WORK" && "$VELMO_BIN" "$E2E_DIR/none.txt" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
status=$?
[[ $status == 1 ]] || fail "a missing bulletin ended with status $status"
[[ $(cat "$E2E_DIR/err") == "velmo: $E2E_DIR/none.txt: No such file or directory" ]] ||
    fail "a missing bulletin was told as '$(cat "$E2E_DIR/err")'"
echo PASS
