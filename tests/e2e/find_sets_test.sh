# velmo --find without a terminal: every set whose name holds the text, case ignored,
# or whose catalog number is its number, in bulletin order, for --list and --report
# (each found set reported, not only the first); a text that finds nothing is told
# with status 3. --list with names and with --selected lists the first set of each
# name, matched as --report matches, whose own rules stay as they were.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

bulletins=${VELMO_BULLETINS:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/bulletins}
stations=$bulletins/celestrak-stations-2026-crlf.txt
if [[ ! -f $stations ]]; then
    echo "SKIP: the shared bulletins are not here"
    exit $E2E_SKIP
fi
command -v python3 >/dev/null || {
    echo "SKIP: python3 (the CSV reader) is not installed"
    exit $E2E_SKIP
}

copy_demo
run() {
    (cd "$E2E_WORK" && at_test_date "$VELMO_BIN" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
    status=$?
}
# The names of the rows of the last --list, one a line, from its CSV form (names hold
# blanks).
listed_names() {
    python3 -c 'import csv, sys
for row in csv.DictReader(open(sys.argv[1], newline="")): print(row["name"])' "$E2E_DIR/out"
}
expect_names() {
    local expected=$1
    shift
    local got
    run --list --format csv "$@"
    got=$(listed_names | paste -sd '|')
    [[ $got == "$expected" ]] || fail "'$*' listed '$got', expected '$expected' (status $status: $(cat "$E2E_DIR/err"))"
}

# Several sets by part of their names, case ignored, in bulletin order.
expect_names 'ISS (ZARYA)|ISS (NAUKA)|ISS OBJECT XY' --bulletin "$stations" --find iss
[[ $status == 0 && ! -s $E2E_DIR/err ]] || fail "--find iss ended with status $status: $(cat "$E2E_DIR/err")"
expect_names 'CSS (TIANHE)' --bulletin "$stations" --find Tianhe
expect_names 'CSS (TIANHE)|CSS (WENTIAN)|CSS (MENGTIAN)' --bulletin "$stations" --find 'css ('
# A catalog number, with or without its leading zeros, and several texts at once.
expect_names 'CSS (TIANHE)' --bulletin "$stations" --find 48274
expect_names 'ISS (ZARYA)|CSS (TIANHE)' --bulletin "$stations" -n 048274 -n 25544
# The aligned text form lists the same sets.
run --list --bulletin "$stations" --find iss
[[ $status == 0 && $(awk 'NR > 1 { print $1 }' "$E2E_DIR/out" | paste -sd,) == 25544,49044,66912 ]] ||
    fail "--list --find iss listed: $(cat "$E2E_DIR/out")"

# None found: the header alone, a line on standard error and status 3.
expect_names '' --bulletin "$stations" --find hubble
[[ $status == 3 && $(cat "$E2E_DIR/err") == "velmo: hubble not found in $stations" ]] ||
    fail "--find hubble ended with status $status: $(cat "$E2E_DIR/err")"

# --report writes every found set, each as the menus write it.
run --report --bulletin "$stations" --find ISS
[[ $status == 0 ]] || fail "--report --find ended with status $status: $(cat "$E2E_DIR/err")"
[[ $(report_names "$E2E_DIR/out" | paste -sd '|') == 'ISS (ZARYA)|ISS (NAUKA)|ISS OBJECT XY' ]] ||
    fail "--report --find ISS wrote the reports of: $(report_names "$E2E_DIR/out")"
run --report --bulletin "$stations" 'ISS (ZARYA)'
cp "$E2E_DIR/out" "$E2E_DIR/zarya.txt"
run --report --bulletin "$stations" --find 25544
cmp -s "$E2E_DIR/out" "$E2E_DIR/zarya.txt" ||
    fail "--report --find 25544 differs from --report 'ISS (ZARYA)': $(diff "$E2E_DIR/zarya.txt" "$E2E_DIR/out")"
# With names: each name's first set and every found set, once each, in bulletin order.
run --report --bulletin "$stations" --find tianhe 'ISS (NAUKA)' 'CSS (TIANHE)'
[[ $status == 0 && $(report_names "$E2E_DIR/out" | paste -sd '|') == 'CSS (TIANHE)|ISS (NAUKA)' ]] ||
    fail "names and --find reported: $(report_names "$E2E_DIR/out") (status $status)"
run --report --bulletin "$stations" --find hubble --find iss
[[ $status == 3 && $(report_names "$E2E_DIR/out" | wc -l) == 3 &&
    $(cat "$E2E_DIR/err") == "velmo: hubble not found in $stations" ]] ||
    fail "--report with a text that finds nothing ended with status $status: $(cat "$E2E_DIR/err")"

# A name is matched as before: "ISS" is neither the start of 11 characters nor a name.
run --report --bulletin "$stations" ISS
[[ $status == 3 && -z $(report_names "$E2E_DIR/out") ]] || fail "--report ISS ended with status $status"
[[ $(cat "$E2E_DIR/err") == "velmo: ISS not found in $stations; did you mean: ISS (ZARYA), ISS (NAUKA), ISS OBJECT XY" ]] ||
    fail "--report ISS told '$(cat "$E2E_DIR/err")'"

# --list with names: the first set of each, in bulletin order, and the not-found lines.
expect_names 'HST|NOAA 19' 'noaa 19' 20580
[[ $status == 0 ]] || fail "--list with names ended with status $status"
expect_names 'ISS (ZARYA)' 'iss (zarya)' NOAA
[[ $status == 3 && $(cat "$E2E_DIR/err") == 'velmo: NOAA not found in BULLETIN.TXT; did you mean: NOAA 19' ]] ||
    fail "--list with a name of no set ended with status $status: $(cat "$E2E_DIR/err")"
# --list --selected: the demo's configuration selects ISS (ZARYA), HST and NOAA 19.
expect_names 'ISS (ZARYA)|HST|NOAA 19' --selected
[[ $status == 0 ]] || fail "--list --selected ended with status $status: $(cat "$E2E_DIR/err")"
run -ls
[[ $status == 0 && $(awk 'NR > 1 { print $1 }' "$E2E_DIR/out" | paste -sd,) == 25544,20580,33591 ]] ||
    fail "-ls listed: $(cat "$E2E_DIR/out")"
printf 'C:\\\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nGUNZIP.EXE\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/NONE.CFG"
run --list --selected --config NONE.CFG
[[ $status == 1 && $(cat "$E2E_DIR/err") == 'velmo: no names are selected in NONE.CFG' ]] ||
    fail "--list --selected without names ended with status $status: $(cat "$E2E_DIR/err")"
echo PASS
