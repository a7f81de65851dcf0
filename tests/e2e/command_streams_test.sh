# The command line without a terminal, on streams and on the program's own files:
# a bulletin from a pipe ("-", /dev/stdin, a FIFO, a process substitution) reads as
# the file does; "--output -" and a character device are written directly; a
# bulletin without sets fails naming it, as a file, a pipe and "-"; VELMO.CFG and
# the --config file are refused as output and stay as they were; /dev/full is told
# in the host's words; --selected without names is a failure.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
cd "$E2E_WORK" || fail "no scratch folder"

# Runs velmo at the tests' date with the standard input given (a file), the status,
# then standard output in $E2E_DIR/out and standard error in $E2E_DIR/err.
velmo_from() {
    local input=$1
    shift
    at_test_date "$VELMO_BIN" "$@" <"$input" >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
}
expect() {
    [[ $status == "$1" ]] || fail "$2 ended with status $status, expected $1: $(cat "$E2E_DIR/err")"
    [[ $(cat "$E2E_DIR/err") == "$3" ]] || fail "$2 said '$(cat "$E2E_DIR/err")', expected '$3'"
}

velmo_from /dev/null --report --output FILE.TXT
expect 0 'the file run' ''
velmo_from /dev/null --list
expect 0 'the file listing' ''
cp "$E2E_DIR/out" "$E2E_DIR/listing"

# A pipe and the other streams: the same report, byte for byte.
cat BULLETIN.TXT | at_test_date "$VELMO_BIN" --report --bulletin - --output PIPE.TXT \
    >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
expect 0 'a pipe as -' ''
[[ $(head -n 1 PIPE.TXT) == $'Quennal - V1.0 - Data from -\r' ]] || fail "the heading reads $(head -n 1 PIPE.TXT)"
cmp -s <(tail -n +2 FILE.TXT) <(tail -n +2 PIPE.TXT) || fail "a pipe gave another report than the file"
velmo_from BULLETIN.TXT --report --bulletin /dev/stdin --output STDIN.TXT
expect 0 '/dev/stdin' ''
cmp -s <(tail -n +2 FILE.TXT) <(tail -n +2 STDIN.TXT) || fail "/dev/stdin gave another report"
at_test_date "$VELMO_BIN" --list --bulletin <(cat BULLETIN.TXT) </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
expect 0 'a process substitution' ''
cmp -s "$E2E_DIR/listing" "$E2E_DIR/out" || fail "a process substitution listed otherwise"
mkfifo "$E2E_DIR/fifo"
(sleep 0.2 && cat BULLETIN.TXT >"$E2E_DIR/fifo") &
velmo_from /dev/null --list --bulletin "$E2E_DIR/fifo"
wait
expect 0 'a FIFO' ''
cmp -s "$E2E_DIR/listing" "$E2E_DIR/out" || fail "a FIFO listed otherwise"
# An OMM bulletin from a pipe is told by its first bytes.
printf 'OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\nISS (ZARYA),1998-067A,2026-12-16T12:30:00.000000,15.50123456,.0004567,51.6400,120.1234,85.4321,274.7123,0,U,25544,999,48901,.22345E-3,.12345E-3,0\r\n' |
    at_test_date "$VELMO_BIN" --list --bulletin - >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
expect 0 'OMM CSV from a pipe' ''
[[ $(sed -n 2p "$E2E_DIR/out" | tr -s ' ') == "$(sed -n 2p "$E2E_DIR/listing" | tr -s ' ')" ]] ||
    fail "OMM CSV from a pipe listed '$(sed -n 2p "$E2E_DIR/out")'"

# --output - is standard output; a character device is written and stays one.
velmo_from /dev/null --report --output -
expect 0 '--output -' ''
cmp -s <(tr -d '\r' <FILE.TXT) "$E2E_DIR/out" || fail "--output - is not the report with LF ends"
[[ -e ./- ]] && fail "--output - made a file named -"
velmo_from /dev/null --report --output /dev/null
expect 0 '--output /dev/null' ''
[[ -c /dev/null ]] || fail "/dev/null is no longer a device"

# Bulletins without sets, as a file, a pipe and "-".
printf '<!DOCTYPE html>\n<html><body><h1>503 Service Unavailable</h1></body></html>\n' >page.html
printf 'No GP data found\n' >nodata.txt
printf '[]\n' >empty.json
: >empty.txt
for bulletin in page.html nodata.txt empty.json empty.txt /etc/passwd; do
    for command in --report --list; do
        velmo_from /dev/null "$command" --bulletin "$bulletin"
        expect 1 "$command on $bulletin" "velmo: $bulletin: no element sets found"
        [[ -s $E2E_DIR/out ]] && fail "$command on $bulletin wrote '$(cat "$E2E_DIR/out")'"
    done
    velmo_from "$bulletin" --report --bulletin -
    expect 1 "--report on $bulletin as -" 'velmo: standard input: no element sets found'
    cat "$bulletin" | at_test_date "$VELMO_BIN" --list --bulletin /dev/stdin >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
    expect 1 "--list on $bulletin from a pipe" 'velmo: /dev/stdin: no element sets found'
done
echo yesterday >DAILY.TXT
velmo_from /dev/null --report --bulletin page.html --output DAILY.TXT
expect 1 'a report of a page' $'velmo: page.html: no element sets found\nvelmo: DAILY.TXT: not replaced, the earlier file is kept'
[[ $(cat DAILY.TXT) == yesterday ]] || fail "a failed run changed the earlier report"

# The program's own files are never the output, by whatever name.
cp VELMO.CFG "$E2E_DIR/velmo.cfg.before"
cp VELMO.CFG OTHER.CFG
ln -s VELMO.CFG settings-link
for output in VELMO.CFG ./VELMO.CFG settings-link "$E2E_WORK/VELMO.CFG" OTHER.CFG; do
    velmo_from /dev/null --report --config OTHER.CFG --output "$output"
    expect 1 "--output $output" "velmo: $output: is the configuration file"
done
cmp -s VELMO.CFG "$E2E_DIR/velmo.cfg.before" || fail "VELMO.CFG changed"
cmp -s OTHER.CFG "$E2E_DIR/velmo.cfg.before" || fail "the --config file changed"
at_test_date "$VELMO_BIN" --report --bulletin BULLETIN.TXT </dev/null >>BULLETIN.TXT 2>"$E2E_DIR/err"
status=$?
expect 1 'standard output onto the bulletin' 'velmo: standard output: is the bulletin itself'
cmp -s BULLETIN.TXT "$E2E_DEMO/BULLETIN.TXT" || fail "the bulletin changed"

# --selected without names selected.
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n 0 \r\n' >NONE.CFG
velmo_from /dev/null --report --selected --config NONE.CFG
expect 1 '--selected without names' 'velmo: no names are selected in NONE.CFG'

# A full disk, in the host's words and naming the stream or file.
if [[ -c /dev/full ]]; then
    at_test_date "$VELMO_BIN" --list </dev/null >/dev/full 2>"$E2E_DIR/err"
    status=$?
    expect 1 '--list to /dev/full' 'velmo: standard output: No space left on device'
    at_test_date "$VELMO_BIN" --report </dev/null >/dev/full 2>"$E2E_DIR/err"
    status=$?
    expect 1 '--report to /dev/full' 'velmo: standard output: No space left on device'
    velmo_from /dev/null --report --output /dev/full
    expect 1 '--report --output /dev/full' 'velmo: /dev/full: No space left on device'
fi
echo PASS
