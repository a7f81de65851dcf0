# "V": the listing of the current directory, a file shown page by page with its
# banner, "Q" at the first page pause, and back to the main menu.
source "$(dirname "$0")/lib.sh"

Yellow=93
BrightWhite=97
OnBlue=44
OnBlack=40

for line in $(seq 1 30); do
    printf 'Line %s of the notes\r\n' "$line"
done >"$E2E_WORK/NOTES.TXT"
mkdir "$E2E_WORK/OLD"

start_velmo
pass_credits
answer V
wait_row 4 'Name of file to view or ? for list:'
expect_row 1 'Quennal - View Files - V1.0'
expect_colors 1 1 27 $Yellow $OnBlack

answer '?'
wait_for 'Bytes free'
# The empty directory text and 20 blanks write over the start of the working
# directory's row.
[[ $(pane_row 4) == "$(printf '%20s')"* ]] || fail "the header row was not written over"
expect_row 5 '        .   <DIR>         ..  <DIR> NOTES   .TXT      OLD         <DIR>'
[[ $(pane_row 7) =~ ^\ [0-9]+\ Bytes\ free$ ]] || fail "row 7 is no free-space row"
expect_row 9 'Name of file to view or ? for list:'

answer notes.txt
wait_for '<Enter> to continue, Q to quit:' 25
[[ $(pane_row 1) == 'Quennal - View Files - V1.0'*'   File: notes.txt' ]] || fail "no banner"
expect_colors 1 48 80 $Yellow $OnBlack
expect_row 2 'Line 1 of the notes'
expect_row 24 'Line 23 of the notes'
expect_colors 25 1 32 $Yellow $OnBlack
expect_colors 2 1 80 $BrightWhite $OnBlue

answer q
wait_row 3 'Name of file to view or ? for list:'
expect_row 1 'Quennal - View Files - V1.0'
expect_colors 1 48 80 - $OnBlue
expect_row 2 ''
expect_row 4 ''

# Enter at the page pause shows the rest from row 2; the closing pause, in the
# normal colours, writes over the start of the longer page pause.
answer notes.txt
wait_row 24 'Line 23 of the notes'
send_keys Enter
wait_row 8 'Line 30 of the notes'
expect_row 2 'Line 24 of the notes'
expect_row 9 ''
wait_for '<Enter> to continue: ' 25
expect_colors 25 1 21 $BrightWhite $OnBlue
send_keys Enter
wait_row 3 'Name of file to view or ? for list:'
expect_row 2 ''

answer ''
wait_row 19 'Selection:'
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
answer q
expect_status 0
echo PASS
