# Saving the defaults writes a new file under a fresh name and puts it in place: a
# VELMO.CFG.NEW planted as a link leads nowhere, the old file's permission bits
# stay, a VELMO.CFG that is a link keeps being one and its target gets the settings,
# and a read-only VELMO.CFG is refused with a message and kept as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

# Starts the program, sets the text bulletin's name and saves, back at the menu.
save_with_name() {
    restart_session
    start_velmo
    pass_credits
    answer d
    wait_row 17 'Selection:'
    answer t
    wait_for 'Bulletin File Name in text format:'
    answer "$1"
    wait_row 17 'Selection:'
    answer s
}

# Leaves the defaults menu and the program.
leave() {
    wait_row 17 'Selection:'
    answer ''
    wait_row 19 'Selection:'
    answer q
    expect_status 0
}

copy_demo
printf 'keep me\n' >"$E2E_DIR/victim"
ln -s "$E2E_DIR/victim" "$E2E_WORK/VELMO.CFG.NEW"
chmod 0640 "$E2E_WORK/VELMO.CFG"
save_with_name first.txt
leave
[[ $(cat "$E2E_DIR/victim") == 'keep me' ]] || fail "the planted link was written through"
[[ $(sed -n 2p "$E2E_WORK/VELMO.CFG") == $'FIRST.TXT\r' ]] || fail "the settings were not saved"
[[ $(stat -c %a "$E2E_WORK/VELMO.CFG") == 640 ]] ||
    fail "the permission bits became $(stat -c %a "$E2E_WORK/VELMO.CFG")"
[[ $(ls -A "$E2E_WORK" | tr '\n' ' ') == 'BULLETIN.TXT VELMO.CFG VELMO.CFG.NEW ' ]] ||
    fail "the save left other files: $(ls -A "$E2E_WORK")"

# VELMO.CFG a link to a file in another folder.
mkdir "$E2E_DIR/kept"
mv "$E2E_WORK/VELMO.CFG" "$E2E_DIR/kept/settings.cfg"
ln -s "$E2E_DIR/kept/settings.cfg" "$E2E_WORK/VELMO.CFG"
save_with_name second.txt
leave
[[ -L $E2E_WORK/VELMO.CFG ]] || fail "the link was replaced by a file"
[[ $(sed -n 2p "$E2E_DIR/kept/settings.cfg") == $'SECOND.TXT\r' ]] || fail "the link's target was not saved"
[[ $(ls -A "$E2E_DIR/kept") == settings.cfg ]] || fail "the save left files beside the target"

# A read-only VELMO.CFG.
rm "$E2E_WORK/VELMO.CFG"
cp "$E2E_DIR/kept/settings.cfg" "$E2E_WORK/VELMO.CFG"
chmod 0444 "$E2E_WORK/VELMO.CFG"
cp "$E2E_WORK/VELMO.CFG" "$E2E_DIR/read-only.before"
save_with_name third.txt
wait_row 21 'Permission denied: VELMO.CFG'
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
answer q
expect_status 0
cmp -s "$E2E_DIR/read-only.before" "$E2E_WORK/VELMO.CFG" || fail "the read-only file was changed"
[[ $(stat -c %a "$E2E_WORK/VELMO.CFG") == 444 ]] || fail "the read-only file lost its bits"
echo PASS
