# Typed in a terminal, --help and --version print their text and end at once: the
# terminal keeps its modes and its normal screen, and the configuration is not read
# (this one would stop a run with a message).
source "$(dirname "$0")/lib.sh"

printf '\r\nBULLETIN.TXT\r\n' >"$E2E_WORK/VELMO.CFG"
cat >"$E2E_DIR/run.sh" <<EOF
cd "$E2E_WORK"
export TERM=$E2E_TERM
stty -g >"$E2E_DIR/modes.before"
"$VELMO_BIN" --help
echo "help \$?" >"$E2E_DIR/statuses"
"$VELMO_BIN" --version
echo "version \$?" >>"$E2E_DIR/statuses"
stty -g >"$E2E_DIR/modes.after"
echo 0 >"$E2E_DIR/status"
PS1='shell\$ ' exec bash --norc --noprofile -i
EOF
e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 "bash $E2E_DIR/run.sh"
e2e_tmux set-option -g status off >/dev/null
expect_status 0
[[ $(cat "$E2E_DIR/statuses") == $'help 0\nversion 0' ]] ||
    fail "statuses: $(cat "$E2E_DIR/statuses")"
# The usage text is longer than the window: its end shows above the version.
wait_for 'More in the manual page velmo(1).'
wait_for 'velmo 1.0'
pane_text | grep -qF 'Input past end of file' && fail "the configuration was read"
pane_text | grep -qF 'Quennal' && fail "a screen of the program was shown"
expect_terminal_usable
echo PASS
