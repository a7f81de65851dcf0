# SIGTERM or SIGHUP while the unpacking program waits for its answer ends both: the
# program with 128 + the signal, the unpacking program with it, and the terminal is
# left usable.
source "$(dirname "$0")/lib.sh"

cp "$(dirname "$0")/bin/pkunpak" "$E2E_WORK/PKUNPAK"
chmod +x "$E2E_WORK/PKUNPAK"
printf '1 25544U 98067A   93125.50000000\r\n' >"$E2E_WORK/BULLETIN.ARC"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"

# Whether a process still runs (one that has ended but was not yet reaped does not).
runs() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

for signal in TERM:143 HUP:129; do
    restart_session
    start_velmo
    pass_credits
    answer U
    wait_for 'Overwrite BULLETIN.TXT? (y/n)'
    pid=$(velmo_pid)
    unpacker=$(pgrep -P "$pid" | head -n 1)
    [[ -n $unpacker ]] || fail "cannot find the unpacking program's process"
    kill -"${signal%%:*}" "$pid"
    expect_status "${signal##*:}"
    deadline=$((SECONDS + E2E_TIMEOUT))
    while runs "$unpacker"; do
        ((SECONDS <= deadline)) || fail "the unpacking program still runs after SIG${signal%%:*}"
        sleep 0.1
    done
    expect_terminal_usable
    [[ ! -e $E2E_WORK/BULLETIN.TXT ]] || fail "the unpacking program went on to write"
done
echo PASS
