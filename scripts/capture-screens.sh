#!/usr/bin/env bash
# Makes the README's colour pictures from the real program: runs VELMO on the demo
# bulletin in a detached 80x25 tmux window (no status line, the date fixed by
# faketime as the end-to-end tests fix it), drives it to each screen, captures the
# pane with its colours and renders it to SVG and PNG.
#
#   scripts/capture-screens.sh path/to/velmo [output-folder]     (make screens)
#
# Needs tmux, faketime, python3, rsvg-convert (librsvg2-bin), gzip and the DejaVu Sans
# Mono font (fonts-dejavu-core): scripts/install-deps.sh --screens installs them.
#
# The unpacking window is made in the folder ~/sat (or SCREENS_SAT), as the README sets
# one up, since its name shows in the picture; the script makes it and removes it again,
# and refuses to start when it is already there.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/velmo [output-folder]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
velmo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
output=${2:-$root/doc/screens}
for tool in tmux faketime python3 rsvg-convert gzip; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 1; }
done
fc-list 2>/dev/null | grep -q 'DejaVu Sans Mono' ||
    echo "$0: warning: the DejaVu Sans Mono font is not installed" >&2

# A fixed scratch folder, since the unpacking window shows the packed bulletin's full
# name; mkdir refuses one that is already there, so nothing else is ever removed.
scratch=/tmp/velmo-screens
mkdir "$scratch" || { echo "$0: $scratch exists; remove it first" >&2; exit 1; }
sat=${SCREENS_SAT:-$HOME/sat}
[[ -e $sat ]] && { echo "$0: $sat is there already; name a new folder in SCREENS_SAT" >&2; exit 1; }
[[ -x /usr/bin/gunzip ]] || { echo "$0: there is no /usr/bin/gunzip" >&2; exit 1; }
sat_made=
socket=
runs=0
session=velmo
date='2026-12-20 12:00:00'
timeout=10
export LC_ALL=C.UTF-8

on_tmux() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    [[ -n $socket ]] && { on_tmux kill-server >/dev/null 2>&1 || true; }
    rm -rf "$scratch"
    if [[ -n $sat_made ]]; then rm -rf "$sat"; fi
}
trap cleanup EXIT

# Starts the program in a folder of its own. The terminal type has no
# background-colour erase, so the program paints every blank with its colours and the
# capture holds all 80x25 cells (tmux leaves cleared cells out of a capture).
# Each start gets a tmux server of its own: a new session on a server still going
# down would fail.
start() {
    local folder=$1
    [[ -n $socket ]] && { on_tmux kill-server >/dev/null 2>&1 || true; }
    socket=velmo-screens-$$-$((runs += 1))
    on_tmux new-session -d -s "$session" -x 80 -y 25 \
        "cd '$folder' && TERM=screen-256color faketime '$date' '$velmo'; sleep 60"
    on_tmux set-option -g status off >/dev/null
}

pane() { on_tmux capture-pane -p -t "$session"; }

wait_for() {
    local text=$1 deadline=$((SECONDS + timeout))
    until pane | grep -qF -- "$text"; do
        ((SECONDS <= deadline)) || { echo "$0: the screen never showed '$text'" >&2; pane >&2; exit 1; }
        sleep 0.1
    done
}

keys() { on_tmux send-keys -t "$session" "$@"; }
answer() {
    on_tmux send-keys -t "$session" -l -- "$1"
    on_tmux send-keys -t "$session" Enter
}

# Captures the pane as it stands (colours, every cell, the cursor) into NAME.png of
# the output folder, through an SVG picture in the scratch folder.
capture() {
    local name=$1 cursor
    sleep 0.3 # lets the program finish drawing
    cursor=$(on_tmux display-message -p -t "$session" '#{?cursor_flag,#{cursor_x}#,#{cursor_y},}')
    on_tmux capture-pane -e -p -N -t "$session" |
        python3 "$root/scripts/ansi_to_svg.py" ${cursor:+--cursor "$cursor"} >"$scratch/$name.svg"
    rsvg-convert -f png -o "$output/$name.png" "$scratch/$name.svg"
    echo "$output/$name.png"
}

mkdir -p "$output"

# The demo, as make run starts it.
mkdir "$scratch/demo"
cp "$root"/demo/* "$scratch/demo/"
start "$scratch/demo"
wait_for '<Enter> to continue:'
keys Enter
wait_for 'Selection:'
capture main-menu

answer O
wait_for 'Satellite'
answer 'iss (zarya)'
wait_for '<Enter> to continue, P to print:'
capture one-satellite-report

keys Enter
until pane | grep -q '^Selection:'; do
    pane | grep -qF '<Enter> to continue' && keys Enter
    sleep 0.2
done
answer D
wait_for 'Selection:'
capture defaults-menu

# The unpacking window as the README sets it up: gunzip on a newly fetched
# BULLETIN.TXT.GZ beside the bulletin of the time before, which it asks to replace.
mkdir "$sat"
sat_made=1
cp "$root"/demo/BULLETIN.TXT "$sat/BULLETIN.TXT"
gzip -c "$root"/demo/BULLETIN.TXT >"$sat/BULLETIN.TXT.GZ"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.TXT.GZ\r\nC:\\USR\\BIN\\GUNZIP\r\nSCRN:\r\n 0 \r\n' >"$sat/VELMO.CFG"
start "$sat"
wait_for '<Enter> to continue:'
keys Enter
wait_for 'Selection:'
answer U
wait_for 'already exists; do you wish to overwrite'
answer y
wait_for '<Enter> to continue:'
capture unpacking
