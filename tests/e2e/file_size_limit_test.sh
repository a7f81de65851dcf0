# Under a file size limit (ulimit -f) a write past it fails as a full disk would,
# instead of SIGXFSZ ending the program mid-line with the terminal raw: a run "A" to
# a file comes back to the main menu with "Disk full: OUT.TXT", a save of the
# defaults that must write VELMO.CFG in place (its folder closed to new files) says
# "Disk full: VELMO.CFG" and leaves the file exactly as it was, never emptied, and
# the command line ends with status 1 and a message.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

REAL_VELMO=$VELMO_BIN
# The program alone runs under the limit, in KiB: the test's own files do not. It runs
# without libfaketime, whose start sizes a shared-memory file of its own (named by the
# process number), which the limit would stop with SIGXFSZ before the program starts;
# nothing here depends on the date.
limit_files() {
    mkdir -p "$E2E_DIR/limited"
    printf '#!/bin/bash\nunset LD_PRELOAD FAKETIME\nulimit -f %s\nexec %q "$@"\n' "$1" "$REAL_VELMO" \
        >"$E2E_DIR/limited/velmo"
    chmod +x "$E2E_DIR/limited/velmo"
    VELMO_BIN=$E2E_DIR/limited/velmo
}

# Closes the scratch folder to new files, keeping its files writable: read-only for
# a user; immutable for root, whom permission bits do not stop.
closed_by=''
close_folder() {
    if (($(id -u) != 0)); then
        chmod 0555 "$E2E_WORK" && closed_by=mode
    elif chattr +i "$E2E_WORK" 2>/dev/null; then
        closed_by=immutable
    fi
}
open_folder() {
    case $closed_by in
        mode) chmod 0755 "$E2E_WORK" ;;
        immutable) chattr -i "$E2E_WORK" ;;
    esac
    closed_by=''
}
trap 'open_folder; e2e_cleanup' EXIT

copy_demo
set_destination OUT.TXT

# "A" to a file of more than 1 KiB.
limit_files 1
start_velmo
pass_credits
answer a
wait_row 21 'Disk full: OUT.TXT'
expect_row 19 'Selection:'
(($(stat -c %s "$E2E_WORK/OUT.TXT") <= 1024)) || fail "OUT.TXT grew past the limit"
answer q
expect_status 0
expect_terminal_usable

# The command line: status 1 with a message, not the end by SIGXFSZ (153).
rm -f "$E2E_WORK/OUT.TXT"
status=0
(cd "$E2E_WORK" && ulimit -f 1 && exec "$REAL_VELMO" --report --output out.txt) \
    </dev/null >/dev/null 2>"$E2E_DIR/report.err" || status=$?
((status == 1)) || fail "--report past the limit ended with status $status"
[[ -s $E2E_DIR/report.err ]] || fail "--report past the limit said nothing"

# A long output, whose blocks are written while the next are laid out: the failure of
# one of them ends the run all the same, and nothing past the limit is written.
for _ in $(seq 400); do cat "$E2E_DEMO/BULLETIN.TXT"; done >"$E2E_WORK/BULLETIN.TXT"
rm -f "$E2E_WORK/OUT.TXT"
limit_files 1024
restart_session
start_velmo
pass_credits
answer a
wait_row 21 'Disk full: OUT.TXT'
expect_row 19 'Selection:'
(($(stat -c %s "$E2E_WORK/OUT.TXT") <= 1024 * 1024)) || fail "the long OUT.TXT grew past the limit"
answer q
expect_status 0
expect_terminal_usable

status=0
(cd "$E2E_WORK" && ulimit -f 1024 && exec "$REAL_VELMO" --report --output long.txt) \
    </dev/null >/dev/null 2>"$E2E_DIR/report.err" || status=$?
((status == 1)) || fail "a long --report past the limit ended with status $status"
[[ $(cat "$E2E_DIR/report.err") == $'velmo: long.txt: File too large\nvelmo: long.txt: not written' ]] ||
    fail "a long --report past the limit said: $(cat "$E2E_DIR/report.err")"
[[ ! -e $E2E_WORK/long.txt ]] || fail "a failed --report left long.txt"
copy_demo

# A save written in place, with nothing allowed to be written at all.
cp "$E2E_WORK/VELMO.CFG" "$E2E_DIR/VELMO.CFG.before"
close_folder
if [[ -z $closed_by ]]; then
    echo "SKIP: the scratch folder cannot be closed to new files here (in-place save)"
    echo PASS
    exit 0
fi
limit_files 0
restart_session
start_velmo
pass_credits
answer d
wait_row 17 'Selection:'
answer t
wait_for 'Bulletin File Name in text format:'
answer other.txt
wait_row 17 'Selection:'
answer s
wait_row 21 'Disk full: VELMO.CFG'
answer q
expect_status 0
cmp -s "$E2E_DIR/VELMO.CFG.before" "$E2E_WORK/VELMO.CFG" || fail "VELMO.CFG was changed: $(od -c "$E2E_WORK/VELMO.CFG" | head -3)"
expect_terminal_usable
echo PASS
