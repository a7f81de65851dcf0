# velmo --list without a terminal: a header, then one line a set in bulletin order
# with its catalog number, name, epoch in UTC, age, period and heights, aligned
# under the header, LF line ends, so that grep finds a satellite and its number.
# A bulletin without sets and a missing one fail with status 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
list() {
    (cd "$E2E_WORK" && at_test_date "$VELMO_BIN" --list "$@" </dev/null \
        >"$E2E_DIR/out" 2>"$E2E_DIR/err")
    status=$?
}

list
[[ $status == 0 ]] || fail "--list ended with status $status: $(cat "$E2E_DIR/err")"
[[ -s $E2E_DIR/err ]] && fail "--list wrote to standard error: $(cat "$E2E_DIR/err")"
grep -q $'\r' "$E2E_DIR/out" && fail "--list wrote a carriage return"
mapfile -t lines <"$E2E_DIR/out"
((${#lines[@]} == 8)) || fail "--list wrote ${#lines[@]} lines for the 7 sets of the demo"
[[ ${lines[0]} == 'Number  Name          Epoch                    Age days  Period min  Perigee mi  Perigee km  Apogee mi  Apogee km' ]] ||
    fail "the header reads '${lines[0]}'"
[[ ${lines[3]} == '33591   NOAA 19       2026-12-16 02:57:47 UTC      3.88      101.91         530         853        542        872' ]] ||
    fail "the line of NOAA 19 reads '${lines[3]}'"
# Every column ends where its header ends (the numbers stand right-aligned).
header=${lines[0]}
for i in 1 2 3 4 5 6 7; do
    ((${#lines[i]} == ${#header})) || fail "line $((i + 1)) is not as long as the header: '${lines[i]}'"
done
[[ $(awk 'NR > 1 { print $1 }' "$E2E_DIR/out" | paste -sd,) == 25544,20580,33591,07530,41866,25485,48274 ]] ||
    fail "the sets are not listed in bulletin order: $(cat "$E2E_DIR/out")"

# As a user would find a satellite's number.
(cd "$E2E_WORK" && "$VELMO_BIN" --list </dev/null | grep -i noaa >"$E2E_DIR/found")
[[ $(cut -d' ' -f1 "$E2E_DIR/found") == 33591 ]] || fail "grep found '$(cat "$E2E_DIR/found")'"

# A two-line bulletin by host path, element lines without name lines included.
printf '1 25544U 98067A   26350.52083333  .00012345  00000+0  22345-3 0  9996\n2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016\n' \
    >"$E2E_DIR/bare.tle"
list --bulletin "$E2E_DIR/bare.tle"
[[ $status == 0 && $(sed -n 2p "$E2E_DIR/out") == '25544         2026-12-16 12:30:00 UTC'* ]] ||
    fail "a set without a name line lists as '$(sed -n 2p "$E2E_DIR/out")'"

: >"$E2E_DIR/empty.txt"
list --bulletin "$E2E_DIR/empty.txt"
[[ $status == 1 && ! -s $E2E_DIR/out ]] || fail "an empty bulletin listed '$(cat "$E2E_DIR/out")' with status $status"
[[ $(cat "$E2E_DIR/err") == "velmo: $E2E_DIR/empty.txt: no element sets found" ]] ||
    fail "an empty bulletin was told as '$(cat "$E2E_DIR/err")'"

list --bulletin "$E2E_DIR/none.txt"
[[ $status == 1 ]] || fail "a missing bulletin ended with status $status"
[[ $(cat "$E2E_DIR/err") == "velmo: $E2E_DIR/none.txt: No such file or directory" ]] ||
    fail "a missing bulletin was told as '$(cat "$E2E_DIR/err")'"
[[ -s $E2E_DIR/out ]] && fail "a failed --list wrote to standard output"

# Names are matched as --report matches them, each listing its first set.
list 'noaa 19' 25544
[[ $status == 0 && $(awk 'NR > 1 { print $1 }' "$E2E_DIR/out" | paste -sd,) == 25544,33591 ]] ||
    fail "--list with names ended with status $status and listed: $(cat "$E2E_DIR/out")"
list NOAA
[[ $status == 3 && $(cat "$E2E_DIR/err") == 'velmo: NOAA not found in BULLETIN.TXT; did you mean: NOAA 19' ]] ||
    fail "--list with a name of no set ended with status $status: $(cat "$E2E_DIR/err")"
[[ $(cat "$E2E_DIR/out") == 'Number  Name  Epoch  Age days  Period min  Perigee mi  Perigee km  Apogee mi  Apogee km' ]] ||
    fail "--list of no set wrote '$(cat "$E2E_DIR/out")'"
echo PASS
