# "U": the stand-in unpacking program runs in rows 3 to 24, white on black, asks its
# question, gets the typed answer and writes the text bulletin; then the pause in
# white on black and the main menu in its own colours again.
source "$(dirname "$0")/lib.sh"

BrightWhite=97
Yellow=93
OnBlue=44
OnBlack=40

cp "$(dirname "$0")/bin/pkunpak" "$E2E_WORK/PKUNPAK"
chmod +x "$E2E_WORK/PKUNPAK"
printf '1 25544U 98067A   93125.50000000\r\n' >"$E2E_WORK/BULLETIN.ARC"
printf '\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n 0 \r\n' >"$E2E_WORK/VELMO.CFG"

start_velmo
pass_credits
answer U
wait_for 'Overwrite BULLETIN.TXT? (y/n)'
expect_row 1 'Quennal  -  Unpacking'
expect_colors 1 1 21 $Yellow $OnBlack
expect_row 2 ''
expect_row 3 ''
expect_row 4 'Stand-in unpacker: 1 argument(s)'
[[ $(pane_row 5) == 'Packed bulletin: /'*'/BULLETIN.ARC' ]] || fail "row 5 names no packed bulletin"
expect_colors 4 1 80 $BrightWhite $OnBlack
expect_colors 24 1 80 - $OnBlack

answer y
wait_for 'BULLETIN.TXT written'
expect_row 7 'Answer: y'
wait_row 25 '<Enter> to continue:'
expect_colors 25 1 21 $BrightWhite $OnBlack
cmp -s "$E2E_WORK/BULLETIN.ARC" "$E2E_WORK/BULLETIN.TXT" || fail "BULLETIN.TXT was not written"

send_keys Enter
wait_row 19 'Selection:'
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
expect_colors 4 1 6 $BrightWhite $OnBlue
expect_colors 24 1 80 - $OnBlue
answer q
expect_status 0
echo PASS
