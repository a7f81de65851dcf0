# velmo --fetch against a server of the test's own on 127.0.0.1: the configured URL
# into the configured text bulletin, replaced, then not modified (If-Modified-Since
# and 304); a URL given with --output; the failures (HTTP status, HTML page, empty
# body, a redirect to file://, a body cut short, 30 s of silence, SIGTERM during a
# stalled transfer) each keep the bulletin's bytes, mode and time and leave no file
# beside it; usage errors ask the server nothing; the progress line on a terminal.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bulletin_server.sh"

mkdir -p "$E2E_DIR/srv"
printf '%s\n' 'FETCHED SAT' \
    '1 25544U 98067A   26150.50000000  .00012345  00000+0  22345-3 0  9996' \
    '2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016' \
    'OTHER SAT' \
    '1 20580U 90037B   26150.25000000  .00001234  00000+0  56789-4 0  9993' \
    '2 20580  28.4700 200.1234 0002345 100.4321 259.7123 15.10123456123456' \
    >"$E2E_DIR/srv/stations.tle"
start_bulletin_server "$E2E_DIR/srv"

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$E2E_WORK" || fail "no scratch folder"
cp "$root/demo/BULLETIN.TXT" "$root/demo/VELMO.CFG" .
# The server's time of the file, 2026-05-20 10:15 UTC, as its Last-Modified.
served="$BULLETIN_SERVER/files/stations.tle?lastmod=1779272100"
# Line 3 of VELMO.CFG is the packed bulletin.
sed -i "3s|.*|$served\r|" VELMO.CFG
chmod 640 BULLETIN.TXT
touch -d '2020-01-02 03:04:00 UTC' BULLETIN.TXT

# Runs velmo with the arguments, standard error in $E2E_DIR/err, and sets status.
run() {
    timeout "$E2E_TIMEOUT" "$VELMO_BIN" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
}
requests() {
    [[ -f $BULLETIN_SERVER_LOG ]] && wc -l <"$BULLETIN_SERVER_LOG" || echo 0
}
# The bulletin's bytes, mode and time, to compare before and after.
state_of() {
    [[ -f $1 ]] || { echo missing; return; }
    echo "$(md5sum <"$1") $(stat -c '%a %Y' "$1")"
}
expect_nothing_beside() {
    local left
    left=$(find . -mindepth 1 -name '.*')
    [[ -z $left ]] || fail "$1 left $left"
}

# The configured URL into the configured bulletin.
run --fetch
[[ $status == 0 ]] || fail "--fetch ended with $status: $(cat "$E2E_DIR/err")"
[[ $(cat "$E2E_DIR/err") == 'velmo: 2 element sets received; BULLETIN.TXT replaced' ]] ||
    fail "--fetch said '$(cat "$E2E_DIR/err")'"
[[ ! -s $E2E_DIR/out ]] || fail "--fetch wrote to standard output: $(cat "$E2E_DIR/out")"
cmp -s "$E2E_DIR/srv/stations.tle" BULLETIN.TXT || fail "BULLETIN.TXT is not the download"
[[ $(stat -c '%a %Y' BULLETIN.TXT) == '640 1779272100' ]] ||
    fail "BULLETIN.TXT has mode and time $(stat -c '%a %Y' BULLETIN.TXT)"
grep -q '"User-Agent": "velmo/1.0"' "$BULLETIN_SERVER_LOG" || fail "no User-Agent velmo/1.0"
grep -q '"If-Modified-Since": "Thu, 02 Jan 2020 03:04:00 GMT"' "$BULLETIN_SERVER_LOG" ||
    fail "no If-Modified-Since from the old bulletin: $(cat "$BULLETIN_SERVER_LOG")"
grep -q '"Accept-Encoding": "gzip"' "$BULLETIN_SERVER_LOG" || fail "gzip was not accepted"
expect_nothing_beside "the download"
"$VELMO_BIN" --report --bulletin BULLETIN.TXT 'fetched sat' >"$E2E_DIR/report" 2>&1 ||
    fail "no report of the new bulletin: $(cat "$E2E_DIR/report")"
grep -q '^Satellite Name: *FETCHED SAT' "$E2E_DIR/report" || fail "the report is not of the download"

# Again: the server's time is sent, answered 304, and the file stays as it is.
before=$(state_of BULLETIN.TXT)
run --fetch
[[ $status == 0 ]] || fail "the second --fetch ended with $status: $(cat "$E2E_DIR/err")"
[[ $(cat "$E2E_DIR/err") == 'velmo: BULLETIN.TXT not modified since 05-20-2026 10:15 UTC' ]] ||
    fail "the second --fetch said '$(cat "$E2E_DIR/err")'"
tail -n 1 "$BULLETIN_SERVER_LOG" | grep -q '"If-Modified-Since": "Wed, 20 May 2026 10:15:00 GMT"' ||
    fail "the second request carried no If-Modified-Since of the new time"
[[ $(state_of BULLETIN.TXT) == "$before" ]] || fail "a 304 changed BULLETIN.TXT"

# A URL given, into a new file named by --output (short options): no condition then.
run -f -o fresh.txt "$BULLETIN_SERVER/files/stations.tle"
[[ $status == 0 && $(cat "$E2E_DIR/err") == 'velmo: 2 element sets received; fresh.txt replaced' ]] ||
    fail "--fetch URL --output ended with $status: $(cat "$E2E_DIR/err")"
cmp -s "$E2E_DIR/srv/stations.tle" fresh.txt || fail "fresh.txt is not the download"
tail -n 1 "$BULLETIN_SERVER_LOG" | grep -q 'If-Modified-Since' &&
    fail "a new file was asked for with If-Modified-Since"

# Failures: status 1, one line that says why, the bulletin as it was.
printf 'old sets\r\n' >OLD.TXT
chmod 604 OLD.TXT
touch -d '2021-03-04 05:06:07 UTC' OLD.TXT
before=$(state_of OLD.TXT)
while IFS='|' read -r path said; do
    run --fetch --output OLD.TXT "$BULLETIN_SERVER$path"
    [[ $status == 1 ]] || fail "$path ended with status $status: $(cat "$E2E_DIR/err")"
    # shellcheck disable=SC2053 # the expected line may end in a pattern
    [[ $(cat "$E2E_DIR/err") == $said ]] || fail "$path said '$(cat "$E2E_DIR/err")'"
    [[ $(state_of OLD.TXT) == "$before" ]] || fail "$path changed OLD.TXT"
    expect_nothing_beside "$path"
done <<'EOF'
/status/404|velmo: HTTP 404 Not Found
/status/503|velmo: HTTP 503 Service Unavailable
/html|velmo: no element sets in the download (XML: *)
/body/nodata|velmo: no element sets in the download
/body/empty|velmo: no element sets in the download
/redirect?to=file:///etc/passwd|velmo: redirect to file:///etc/passwd refused
/cut/stations.tle|velmo: download cut short after * bytes
EOF
# A server that sends 100 bytes and then nothing: 30 s of silence, on a clock run
# fifty times fast.
run_fast() {
    timeout "$E2E_TIMEOUT" env LD_PRELOAD="$E2E_FAKETIME_LIB" FAKETIME=+0x50 "$VELMO_BIN" "$@" \
        </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
}
run_fast --fetch --output OLD.TXT "$BULLETIN_SERVER/stall/stations.tle?seconds=5"
[[ $status == 1 && $(cat "$E2E_DIR/err") == 'velmo: timed out after 30 s without data' ]] ||
    fail "the stalled download ended with $status: $(cat "$E2E_DIR/err")"
[[ $(state_of OLD.TXT) == "$before" ]] || fail "the timeout changed OLD.TXT"
expect_nothing_beside "the timeout"

# SIGTERM while the transfer stalls: 143 at once, the bulletin kept.
asked=$(requests)
"$VELMO_BIN" --fetch --output OLD.TXT "$BULLETIN_SERVER/stall/stations.tle" \
    </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
deadline=$((SECONDS + E2E_TIMEOUT))
until (($(requests) > asked)) && compgen -G '.OLD.TXT.*' >/dev/null; do
    ((SECONDS <= deadline)) || fail "the stalled download never began"
    sleep 0.05
done
sleep 0.2
kill -TERM "$pid"
deadline=$((SECONDS + 3))
while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS <= deadline)) || { kill -KILL "$pid"; fail "SIGTERM did not end the stalled download"; }
    sleep 0.02
done
wait "$pid"
status=$?
[[ $status == 143 ]] || fail "SIGTERM ended the download with status $status: $(cat "$E2E_DIR/err")"
[[ $(state_of OLD.TXT) == "$before" ]] || fail "SIGTERM changed OLD.TXT"
compgen -G '.OLD.TXT.*' >/dev/null && fail "SIGTERM left the download: $(ls -a)"

# No URL: the packed bulletin of VELMO.CFG is a file, so there is nothing to fetch.
sed "3s|.*|BULLETIN.ZIP\r|" "$root/demo/VELMO.CFG" >plain.cfg
run --fetch --config plain.cfg
[[ $status == 1 && $(cat "$E2E_DIR/err") == 'velmo: no URL to fetch: the packed bulletin is BULLETIN.ZIP, no http:// or https:// URL' ]] ||
    fail "--fetch without a URL ended with $status: $(cat "$E2E_DIR/err")"
# The configuration file is never replaced by a download.
cfg=$(state_of VELMO.CFG)
run --fetch --output ./VELMO.CFG
[[ $status == 1 && $(cat "$E2E_DIR/err") == 'velmo: ./VELMO.CFG: is the configuration file' ]] ||
    fail "--fetch into VELMO.CFG ended with $status: $(cat "$E2E_DIR/err")"
[[ $(state_of VELMO.CFG) == "$cfg" ]] || fail "VELMO.CFG was changed"

# Usage errors: status 2, the reason and the hint, and nothing asked of the server.
asked=$(requests)
while IFS='|' read -r arguments said; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    [[ $status == 2 ]] || fail "'$arguments' ended with status $status"
    [[ $(cat "$E2E_DIR/err") == "$said"$'\n'"Try 'velmo --help' for more information." ]] ||
        fail "'$arguments' said '$(cat "$E2E_DIR/err")'"
done <<EOF
--fetch $served $served|velmo: --fetch takes one URL
--fetch ftp://127.0.0.1/x|velmo: 'ftp://127.0.0.1/x' is no http:// or https:// URL
--fetch -o - $served|velmo: --fetch writes a file, not standard output
--fetch --report|velmo: --fetch cannot be combined with --report or --list
--fetch --bulletin OLD.TXT|velmo: '--bulletin' needs --report or --list
--fetch --output|velmo: option '--output' requires an argument
EOF
(($(requests) == asked)) || fail "a refused command line asked the server"
[[ $(state_of OLD.TXT) == "$before" ]] || fail "a refused command line changed OLD.TXT"

# On a terminal (a pty made by script), a slow download shows the bytes received and
# erases the line before the outcome; on a file, nothing of it is written.
if command -v script >/dev/null 2>&1; then
    slow="$BULLETIN_SERVER/slow/stations.tle?pieces=4&delay=0.25"
    script -qec "$(printf %q "$VELMO_BIN") --fetch --output SLOW.TXT $(printf %q "$slow")" \
        "$E2E_DIR/typescript" </dev/null >/dev/null || fail "the run on a pty failed"
    shown=$(sed -e '1{/^Script started/d}' -e '${/^Script done/d}' "$E2E_DIR/typescript")
    grep -q $'\rvelmo: [0-9]* bytes received' <<<"$shown" ||
        fail "no progress line on the terminal: $(cat -A <<<"$shown")"
    grep -q $'\r *\rvelmo: 2 element sets received; SLOW.TXT replaced' <<<"$shown" ||
        fail "the progress line was not erased before the outcome: $(cat -A <<<"$shown")"
    run --fetch --output SLOW2.TXT "$slow"
    [[ $(cat "$E2E_DIR/err") == 'velmo: 2 element sets received; SLOW2.TXT replaced' ]] ||
        fail "the progress line went to a file: $(cat -A "$E2E_DIR/err")"
fi
echo PASS
