# velmo --report without a terminal (standard input from /dev/null): its --output
# file holds exactly the bytes of the menus' "A" and "S" runs to a file on the same
# bulletin, standard output gets the same text with LF line ends, names are found in
# bulletin order and the names not found are told on standard error with status 3;
# --bulletin, --config, a missing or unreadable bulletin (status 1) and a bad option
# (status 2).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo

# The menus' runs to a file, once each; the demo selects ISS (ZARYA), HST, NOAA 19.
menu_run() {
    local selection=$1 file=$2
    restart_session
    set_destination "$file"
    start_velmo
    pass_credits
    answer "$selection"
    wait_row 25 '<Enter> to continue:'
    send_keys Enter
    wait_row 19 'Selection:'
    answer q
    expect_status 0
}
menu_run a MENU-A.TXT
menu_run s MENU-S.TXT
set_destination SCRN:
e2e_tmux kill-server >/dev/null 2>&1

# Runs velmo in the scratch folder at the tests' date, without a terminal: the status,
# then standard output in $E2E_DIR/out and standard error in $E2E_DIR/err.
report() {
    (cd "$E2E_WORK" && at_test_date "$VELMO_BIN" "$@" </dev/null \
        >"$E2E_DIR/out" 2>"$E2E_DIR/err")
    status=$?
}
expect_exit() {
    [[ $status == "$1" ]] || fail "velmo $2 ended with status $status, expected $1: $(cat "$E2E_DIR/err")"
}
expect_errors() {
    [[ $(cat "$E2E_DIR/err") == "$1" ]] || fail "standard error held '$(cat "$E2E_DIR/err")', expected '$1'"
}

report --report --output CLI-A.TXT
expect_exit 0 '--report --output'
cmp -s "$E2E_WORK/MENU-A.TXT" "$E2E_WORK/CLI-A.TXT" ||
    fail "the --output file differs from the menus' file: $(cmp "$E2E_WORK/MENU-A.TXT" "$E2E_WORK/CLI-A.TXT")"
[[ -s $E2E_DIR/out || -s $E2E_DIR/err ]] && fail "--output wrote to a stream: $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
expect_report_file "$E2E_WORK/CLI-A.TXT" 'ISS (ZARYA)' HST 'NOAA 19' AO-07 'GOES 16' \
    'MOLNIYA 1-91' TIANGONG

# Standard output: the same text, every line ended by LF alone.
report --report
expect_exit 0 '--report'
grep -q $'\r' "$E2E_DIR/out" && fail "standard output holds a carriage return"
cmp -s <(tr -d '\r' <"$E2E_WORK/MENU-A.TXT") "$E2E_DIR/out" ||
    fail "standard output is not the menus' file with LF line ends"
[[ $(tail -c 1 "$E2E_DIR/out" | od -An -tx1 | tr -d ' ') == 0a ]] || fail "standard output does not end with LF"

# The selected names of VELMO.CFG, as the menus' "S" writes them.
report --report --selected --output CLI-S.TXT
expect_exit 0 '--report --selected'
cmp -s "$E2E_WORK/MENU-S.TXT" "$E2E_WORK/CLI-S.TXT" || fail "--selected differs from the menus' S file"

# Names given: their first sets in bulletin order, typed in any case or by number.
report --report --output CLI-N.TXT 'noaa 19' NOSUCH 25544 'Nothing 2'
expect_exit 3 'with a name not found'
expect_report_file "$E2E_WORK/CLI-N.TXT" 'ISS (ZARYA)' 'NOAA 19'
expect_errors $'velmo: NOSUCH not found in BULLETIN.TXT\nvelmo: Nothing 2 not found in BULLETIN.TXT'
# Blanks around a name are dropped, as around a typed answer; a name that names no
# set is offered the names that begin with it.
report --report 'HST ' ' noaa 19'
expect_exit 0 'with blanks around the names'
[[ $(report_names "$E2E_DIR/out" | paste -sd,) == 'HST,NOAA 19' ]] || fail "trimmed names found $(report_names "$E2E_DIR/out")"
report --report ISS noaa
expect_exit 3 'with names that begin names'
expect_errors $'velmo: ISS not found in BULLETIN.TXT; did you mean: ISS (ZARYA)\nvelmo: noaa not found in BULLETIN.TXT; did you mean: NOAA 19'
report --report 'HST'
expect_exit 0 'with a name found'
[[ $(report_names "$E2E_DIR/out") == HST ]] || fail "the report of HST holds $(report_names "$E2E_DIR/out")"

# --bulletin by host path, named as given; --config reads another configuration.
mkdir -p "$E2E_DIR/data dir"
head -n 6 "$E2E_DEMO/BULLETIN.TXT" >"$E2E_DIR/data dir/two.tle"
report --report --bulletin "$E2E_DIR/data dir/two.tle"
expect_exit 0 '--bulletin'
[[ $(head -n 1 "$E2E_DIR/out") == "Quennal - V1.0 - Data from $E2E_DIR/data dir/two.tle" ]] ||
    fail "the heading is '$(head -n 1 "$E2E_DIR/out")'"
[[ $(report_names "$E2E_DIR/out" | paste -sd,) == 'ISS (ZARYA),HST' ]] || fail "--bulletin read another file"
printf '\r\n%s\r\nX.ARC\r\nPKUNPAK\r\nSCRN:\r\n1\r\nHST\r\n' "two.tle" >"$E2E_DIR/data dir/other.cfg"
(cd "$E2E_DIR/data dir" && at_test_date "$VELMO_BIN" --report --selected \
    --config other.cfg </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
status=$?
expect_exit 0 '--config'
[[ $(head -n 1 "$E2E_DIR/out") == 'Quennal - V1.0 - Data from two.tle' && $(report_names "$E2E_DIR/out") == HST ]] ||
    fail "--config did not name the bulletin and the names: $(head -n 2 "$E2E_DIR/out")"

# A bulletin that is not there or cannot be read, in the host's own words.
report --report --bulletin /nonexistent/x.txt
expect_exit 1 'on a missing bulletin'
expect_errors 'velmo: /nonexistent/x.txt: No such file or directory'
[[ -s $E2E_DIR/out ]] && fail "a failed run wrote to standard output"
report --report --bulletin "$E2E_DIR/data dir"
expect_exit 1 'on a folder'
expect_errors "velmo: $E2E_DIR/data dir: Is a directory"
if ((EUID != 0)); then
    chmod 000 "$E2E_DIR/data dir/two.tle"
    report --list --bulletin "$E2E_DIR/data dir/two.tle"
    expect_exit 1 'on an unreadable bulletin'
    expect_errors "velmo: $E2E_DIR/data dir/two.tle: Permission denied"
    chmod 644 "$E2E_DIR/data dir/two.tle"
fi
mv "$E2E_WORK/BULLETIN.TXT" "$E2E_WORK/ELSEWHERE.TXT"
report --report --output NEVER.TXT
expect_exit 1 'on a missing configured bulletin'
expect_errors 'velmo: BULLETIN.TXT: No such file or directory'
[[ -e $E2E_WORK/NEVER.TXT ]] && fail "a run without a bulletin made its output file"
mv "$E2E_WORK/ELSEWHERE.TXT" "$E2E_WORK/BULLETIN.TXT"
report --report --output /nonexistent/out.txt
expect_exit 1 'on an output in a missing folder'
expect_errors 'velmo: /nonexistent/out.txt: No such file or directory'

# A bad option: the reason, then the hint to --help.
report --report --outptu x.txt
expect_exit 2 'with a misspelt option'
expect_errors $'velmo: unrecognized option \'--outptu\'\nTry \'velmo --help\' for more information.'
[[ -s $E2E_DIR/out ]] && fail "a refused run wrote to standard output"

# Short options and abbreviations are the options themselves.
report -rs -o CLI-SHORT.TXT
expect_exit 0 'with short options'
cmp -s "$E2E_WORK/MENU-S.TXT" "$E2E_WORK/CLI-SHORT.TXT" || fail "-rs -o differs from the menus' S file"
report --rep --sel --out CLI-LONG.TXT
expect_exit 0 'with abbreviated options'
cmp -s "$E2E_WORK/MENU-S.TXT" "$E2E_WORK/CLI-LONG.TXT" || fail "--rep --sel --out differs from the menus' S file"
echo PASS
