# Start-up: the credits screen, then the main menu with its rows, colours and the
# default settings.
source "$(dirname "$0")/lib.sh"

Yellow=93
BrightWhite=97
OnBlue=44
OnBlack=40

start_velmo
wait_for '<Enter> to continue:' 25
expect_row 4 '               Quennal  -  VELMO.EXE'
expect_row 25 '<Enter> to continue:'
expect_colors 4 1 80 $BrightWhite $OnBlue
expect_colors 24 1 80 $BrightWhite $OnBlue
# Row 25 lies outside the first clearing: only the prompt is blue.
expect_colors 25 1 21 $BrightWhite $OnBlue
expect_colors 25 23 80 - $OnBlack

send_keys Enter
wait_for 'Selection:' 19
expected_rows=(
    'Quennal  -  Main Menu  -  V1.0'
    ''
    ''
    '     [U]npack Bulletin Element File BULLETIN.ARC'
    ''
    '     Extract elements from BULLETIN.TXT to SCRN:'
    '        [A]ll satellites'
    '        [S]elected satellites'
    '        [O]ne satellite'
    ''
    '     Set Program [D]efaults'
    ''
    '     [V]iew a file'
    ''
    '     [H]elp'
    ''
    '     [Q]uit'
    ''
    'Selection:'
    '' '' '' '' '' ''
)
for row in "${!expected_rows[@]}"; do
    expect_row $((row + 1)) "${expected_rows[row]}"
done

# Title yellow on black, the rest of row 1 blue.
expect_colors 1 1 30 $Yellow $OnBlack
expect_colors 1 31 80 - $OnBlue
# Hot keys and values yellow on blue, the rest bright white on blue.
expect_colors 4 1 6 $BrightWhite $OnBlue
expect_colors 4 7 7 $Yellow $OnBlue
expect_colors 4 8 36 $BrightWhite $OnBlue
expect_colors 4 37 48 $Yellow $OnBlue
expect_colors 6 1 27 $BrightWhite $OnBlue
expect_colors 6 28 39 $Yellow $OnBlue
expect_colors 6 40 43 $BrightWhite $OnBlue
expect_colors 6 44 48 $Yellow $OnBlue
for row in 7 8 9; do
    expect_colors $row 9 9 $BrightWhite $OnBlue
    expect_colors $row 10 10 $Yellow $OnBlue
    expect_colors $row 11 30 $BrightWhite $OnBlue
done
expect_colors 11 19 19 $Yellow $OnBlue
for row in 13 15 17; do
    expect_colors $row 6 6 $BrightWhite $OnBlue
    expect_colors $row 7 7 $Yellow $OnBlue
    expect_colors $row 8 8 $BrightWhite $OnBlue
done
for row in $(seq 2 25); do
    expect_colors $row 49 80 - $OnBlue
done
expect_colors 19 1 11 $BrightWhite $OnBlue

answer q
expect_status 0
echo PASS
