# SIGTERM, SIGHUP and SIGINT during a long `--report --output` end the run with
# 128 + the signal: the earlier file stays as it was, the fresh file beside it is
# removed and standard error says so. A report to standard output ends after a
# complete set, and a run waiting on an empty pipe hears the signal at once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
cd "$E2E_WORK" || fail "no scratch folder"
# Job control: the runs started in the background get SIGINT as a shell's
# foreground job would, instead of ignoring it.
set -m
filler_sets 60000 >BIG.TXT

# Waits until one of the files named by the pattern holds its first blocks.
wait_for_fresh_file() {
    local pattern=$1 deadline=$((SECONDS + E2E_TIMEOUT)) file
    for ((;;)); do
        for file in $pattern; do
            [[ -f $file ]] && (($(stat -c %s "$file") > 200000)) && return 0
        done
        ((SECONDS <= deadline)) || fail "the run never wrote its first blocks"
        sleep 0.02
    done
}
# Waits for the run's end, at most E2E_TIMEOUT seconds, and sets its status.
wait_run() {
    local pid=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS <= deadline)) || fail "the run did not end after the signal"
        sleep 0.02
    done
    wait "$pid"
    status=$?
}

signals=(TERM:143 HUP:129 INT:130)
# A shell started with SIGINT ignored (a background job) cannot give it back to its
# children, and the program rightly keeps it ignored then.
if (((16#$(awk '/^SigIgn:/ { print $2 }' /proc/$$/status)) & 2)); then
    signals=(TERM:143 HUP:129)
fi
for signal in "${signals[@]}"; do
    printf 'yesterday\r\n' >DAILY.TXT
    chmod 640 DAILY.TXT
    "$VELMO_BIN" --report --bulletin BIG.TXT --output DAILY.TXT </dev/null 2>"$E2E_DIR/err" &
    pid=$!
    # The earlier file itself grows when it is written in place.
    wait_for_fresh_file '.DAILY.TXT.* DAILY.TXT'
    kill -"${signal%%:*}" "$pid"
    wait_run "$pid"
    [[ $status == "${signal##*:}" ]] || fail "SIG${signal%%:*} ended the run with status $status"
    [[ $(cat DAILY.TXT) == $'yesterday\r' && $(stat -c %a DAILY.TXT) == 640 ]] ||
        fail "SIG${signal%%:*} changed the earlier report"
    compgen -G '.DAILY.TXT.*' >/dev/null && fail "SIG${signal%%:*} left the fresh file: $(ls -a)"
    [[ $(cat "$E2E_DIR/err") == 'velmo: DAILY.TXT: not replaced, the earlier file is kept' ]] ||
        fail "SIG${signal%%:*} was told as '$(cat "$E2E_DIR/err")'"

    # Standard output: written as it goes, and ended after a whole set.
    rm -f STREAM.TXT
    "$VELMO_BIN" --report --bulletin BIG.TXT </dev/null >STREAM.TXT 2>"$E2E_DIR/err" &
    pid=$!
    wait_for_fresh_file STREAM.TXT
    kill -"${signal%%:*}" "$pid"
    wait_run "$pid"
    [[ $status == "${signal##*:}" ]] || fail "SIG${signal%%:*} ended the stream with status $status"
    cmp -s <(tail -c 75 STREAM.TXT) <(printf '\n%s\n' "$E2E_SEPARATOR") ||
        fail "SIG${signal%%:*} cut the stream mid-set: $(tail -c 80 STREAM.TXT | od -c)"
done

# A bulletin from a pipe whose writer writes nothing: the read waits, and a signal
# ends it all the same.
mkfifo "$E2E_DIR/quiet"
sleep 30 >"$E2E_DIR/quiet" &
writer=$!
"$VELMO_BIN" --list --bulletin "$E2E_DIR/quiet" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the run on an empty pipe did not wait"
kill -TERM "$pid"
wait_run "$pid"
kill "$writer" 2>/dev/null
[[ $status == 143 ]] || fail "SIGTERM ended the wait on a pipe with status $status"
[[ -s $E2E_DIR/out || -s $E2E_DIR/err ]] && fail "the ended wait wrote: $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
echo PASS
