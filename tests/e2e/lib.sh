# Helpers for the end-to-end tests: each test script sources this file with the
# path of the velmo binary as its first argument. The program runs in a detached
# tmux session of exactly 80x25, in an empty scratch directory, with the date fixed
# by libfaketime; keys go in with send-keys and the pane is read with capture-pane.

set -u

E2E_SKIP=77
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
# A terminal type without background-colour erase, as the screenshots use: the
# program then writes every blank with its colours, where under xterm-256color it
# erases them, and tmux leaves erased cells out of a capture, so the colours of blank
# cells could not be checked.
E2E_TERM=${E2E_TERM:-screen-256color}
E2E_DATE='2026-05-30 12:00:00'
# libfaketime is preloaded before everything else, so a program built with the
# sanitizers must not insist that their runtime comes first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/velmo" >&2
    exit 2
fi
VELMO_BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

for tool in tmux pgrep; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit $E2E_SKIP
    fi
done

# libfaketime's library, preloaded into the program directly: the faketime wrapper
# makes a named semaphore for every start, and parallel starts collide on it.
faketime_library() {
    local candidate
    candidate=$(dpkg -L libfaketime 2>/dev/null | grep -m 1 '/libfaketime\.so\.1$')
    if [[ -n $candidate && -f $candidate ]]; then
        echo "$candidate"
        return 0
    fi
    for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 \
        /usr/local/lib/faketime/libfaketime.so.1; do
        if [[ -f $candidate ]]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}
E2E_FAKETIME_LIB=$(faketime_library) || {
    echo "SKIP: libfaketime is not installed"
    exit $E2E_SKIP
}

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/velmo-e2e.XXXXXX")
E2E_WORK=$E2E_DIR/work
E2E_SOCKET=velmo-e2e-$$
E2E_RESTARTS=0
E2E_SESSION=velmo
mkdir -p "$E2E_WORK"

e2e_tmux() {
    tmux -L "$E2E_SOCKET" -f /dev/null "$@"
}

e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# Shows the pane and ends the test as failed.
fail() {
    echo "FAIL: $*" >&2
    echo "---- pane ----" >&2
    e2e_tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null | cat -n >&2
    echo "--------------" >&2
    exit 1
}

# Starts the program, in a window of 25 rows or of the rows given, with the arguments
# that follow the rows. A wrapper records the terminal modes before and after it,
# writes its exit status to a file and then leaves a plain shell in the pane, so a
# test can check that the terminal still works.
# With E2E_STDERR naming a file, the program's standard error goes there.
start_velmo() {
    local rows=${1:-25} arguments="" redirect=''
    (($# > 1)) && arguments=$(printf ' %q' "${@:2}")
    [[ -n ${E2E_STDERR:-} ]] && redirect="2>>'$E2E_STDERR'"
    cat >"$E2E_DIR/run.sh" <<EOF
cd "$E2E_WORK"
export TERM=$E2E_TERM
echo \$\$ >"$E2E_DIR/wrapper.pid"
stty -g >"$E2E_DIR/modes.before"
LD_PRELOAD="$E2E_FAKETIME_LIB\${LD_PRELOAD:+:\$LD_PRELOAD}" FAKETIME="@$E2E_DATE" "$VELMO_BIN"$arguments $redirect
status=\$?
stty -g >"$E2E_DIR/modes.after"
echo \$status >"$E2E_DIR/status"
PS1='shell\$ ' exec bash --norc --noprofile -i
EOF
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y "$rows" "bash $E2E_DIR/run.sh"
    e2e_tmux set-option -g status off >/dev/null
}

# Runs a command with the clock at E2E_DATE, as the program in the pane sees it.
at_test_date() {
    LD_PRELOAD="$E2E_FAKETIME_LIB${LD_PRELOAD:+:$LD_PRELOAD}" FAKETIME="@$E2E_DATE" "$@"
}

# Ends the session and forgets the last run, so a script can start the program again.
# The next start gets a tmux server of its own: a new session on a server still going
# down fails ("server exited unexpectedly"), as it does on a busy machine.
restart_session() {
    e2e_tmux kill-server >/dev/null 2>&1
    E2E_SOCKET=velmo-e2e-$$-$((E2E_RESTARTS += 1))
    rm -f "$E2E_DIR/status" "$E2E_DIR/wrapper.pid" "$E2E_DIR/modes.before" "$E2E_DIR/modes.after"
}

# The pane's rows as text (trailing blanks dropped); row numbers count from 1.
pane_text() {
    e2e_tmux capture-pane -p -t "$E2E_SESSION"
}
pane_row() {
    pane_text | sed -n "${1}p"
}

# Waits until the pane shows a text somewhere (or on one row), polling.
wait_for() {
    local text=$1 row=${2:-} deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS <= deadline)); do
        if [[ -n $row ]]; then
            [[ $(pane_row "$row") == *"$text"* ]] && return 0
        else
            pane_text | grep -qF -- "$text" && return 0
        fi
        sleep 0.1
    done
    fail "the pane never showed '$text'${row:+ on row $row}"
}

# Waits until a row reads exactly the text (trailing blanks dropped).
wait_row() {
    local row=$1 text=$2 deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS <= deadline)); do
        [[ $(pane_row "$row") == "$text" ]] && return 0
        sleep 0.1
    done
    fail "row $row never read '$text'"
}

# Waits until a text no longer shows anywhere in the pane.
wait_gone() {
    local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS <= deadline)); do
        pane_text | grep -qF -- "$text" || return 0
        sleep 0.1
    done
    fail "the pane still shows '$text'"
}

send_keys() {
    e2e_tmux send-keys -t "$E2E_SESSION" "$@"
}
# Types a text literally, then Enter.
answer() {
    e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"
    e2e_tmux send-keys -t "$E2E_SESSION" Enter
}

expect_row() {
    local row=$1 expected=$2 actual
    actual=$(pane_row "$row")
    [[ $actual == "$expected" ]] || fail "row $row is '$actual', expected '$expected'"
}

# The colours of every cell of a row, one line per column: "column fg bg char", with
# the SGR numbers tmux reports (39 and 49 for the defaults); a blank has no char.
# tmux writes a colour change only where it happens, also across rows, so the whole
# pane is read.
row_colors() {
    e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION" | awk -v wanted="$1" '
        function apply(params,    parts, count, k, v) {
            if (params == "") params = "0"
            count = split(params, parts, ";")
            for (k = 1; k <= count; k++) {
                v = parts[k] + 0
                if (v == 0) { fg = 39; bg = 49 }
                else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) fg = v
                else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) bg = v
                else if ((v == 38 || v == 48) && parts[k + 1] == 5) {
                    if (v == 38) fg = "38;5;" parts[k + 2]; else bg = "48;5;" parts[k + 2]
                    k += 2
                }
            }
        }
        BEGIN { fg = 39; bg = 49 }
        {
            line = $0; i = 1; n = length(line); column = 0
            while (i <= n) {
                c = substr(line, i, 1)
                if (c == "\033" && substr(line, i + 1, 1) == "[") {
                    j = i + 2; params = ""
                    while (j <= n && substr(line, j, 1) ~ /[0-9;]/) {
                        params = params substr(line, j, 1); j++
                    }
                    if (substr(line, j, 1) == "m") apply(params)
                    i = j + 1
                    continue
                }
                column++
                if (NR == wanted) print column, fg, bg, c
                i++
            }
        }'
}

# Checks the colours of columns first to last of a row; each of them must be in the
# capture, so a check of cells the capture leaves out fails rather than passing
# unseen. The foreground of a blank is not checked: it does not show.
expect_colors() {
    local row=$1 first=$2 last=$3 fg=$4 bg=$5
    local column cellFg cellBg cellChar seen=0
    while read -r column cellFg cellBg cellChar; do
        ((column < first || column > last)) && continue
        if [[ -n $cellChar && $cellFg != "$fg" ]] || [[ $cellBg != "$bg" ]]; then
            fail "row $row column $column shows colours $cellFg/$cellBg, expected $fg/$bg"
        fi
        seen=$((seen + 1))
    done < <(row_colors "$row")
    ((seen == last - first + 1)) ||
        fail "row $row shows $seen of columns $first to $last in the capture"
}

# Waits for the program's end and prints its exit status.
wait_status() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS <= deadline)); do
        if [[ -s $E2E_DIR/status ]]; then
            cat "$E2E_DIR/status"
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

expect_status() {
    local status
    status=$(wait_status) || exit 1
    [[ $status == "$1" ]] || fail "the program ended with status $status, expected $1"
}

# The program's own process id (the wrapper shell runs it as its child).
velmo_pid() {
    local wrapper
    wrapper=$(cat "$E2E_DIR/wrapper.pid")
    pgrep -P "$wrapper" -x "$(basename "$VELMO_BIN" | cut -c 1-15)" | head -n 1 |
        grep . || fail "the program is not running"
}

# After the end: the terminal modes are those of before, the cursor shows, the
# normal screen is back and the shell answers on its own clean row.
expect_terminal_usable() {
    cmp -s "$E2E_DIR/modes.before" "$E2E_DIR/modes.after" ||
        fail "terminal modes changed: $(cat "$E2E_DIR/modes.before") -> $(cat "$E2E_DIR/modes.after")"
    wait_for 'shell$'
    answer 'echo alive-$((6 * 7))'
    wait_for 'alive-42'
    [[ $(e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_flag}') == 1 ]] ||
        fail "the cursor is hidden after the end"
    [[ $(e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on}') == 0 ]] ||
        fail "the pane is still on the alternate screen"
    local promptRow
    promptRow=$(pane_text | grep -n '^shell\$ echo alive' | head -n 1 | cut -d: -f1)
    [[ -n $promptRow ]] || fail "the shell prompt does not start a row of its own"
    expect_colors "$promptRow" 1 20 39 49
}

# The credits screen, then Enter to the main menu.
pass_credits() {
    wait_for '<Enter> to continue:' 25
    send_keys Enter
    wait_for 'Selection:' 19
}
