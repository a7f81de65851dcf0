# "D" on the demo configuration: every setting edited (directory, both bulletin
# names, the unpacking program, the destination as printer, screen and file), a
# name added, one changed and one erased, then saved; after quitting, a new start
# shows the same values in the main menu and in the defaults menu.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

Yellow=93
OnBlue=44

# A settings row of the defaults menu: the label, then the value at column 50.
setting_row() {
    printf '     %-44s%s' "$1" "$2"
}

# Gives a command and one answer, then waits for the menu to show the new value.
edit_setting() {
    local command=$1 prompt=$2 value=$3 row=$4 label=$5 shown=$6
    answer "$command"
    wait_for "$prompt"
    answer "$value"
    wait_row "$row" "$(setting_row "$label" "$shown")"
}

expect_edited_menu() {
    expect_row 1 'Quennal  -  Default Menu  -  V1.0'
    expect_row 4 "$(setting_row '[B]ulletin and data file directory' 'SAT\')"
    expect_row 5 "$(setting_row '[P]acked format Bulletin file' 'ELEMENTS.ZIP')"
    expect_row 6 "$(setting_row '[T]ext format Bulletin file' 'ELEMENTS.TXT')"
    expect_row 7 "$(setting_row '[U]npacking program' 'UNZIP')"
    expect_row 8 "$(setting_row '[D]estination for output' 'SAT\REPORT.TXT')"
    expect_row 10 'List of Satellite names to be extracted:'
    # The long second name pushes the third entry to column 36 of the next row.
    expect_row 11 ' 1:ISS (ZARYA)    2:HUBBLE SPACE TELESCOPE'
    expect_row 12 "$(printf '%35s' '') 3:INTERNATIONAL SPACE STAT"
    expect_row 13 ''
    expect_row 14 'Modify satellite listing:  [A]dd, [C]hange, [E]rase'
    expect_row 16 '[S]ave this configuration'
    expect_row 18 'Selection:'
    expect_colors 4 50 53 $Yellow $OnBlue
    expect_colors 12 36 49 $Yellow $OnBlue
}

expect_edited_main_menu() {
    expect_row 4 '     [U]npack Bulletin Element File SAT\ELEMENTS.ZIP'
    expect_row 6 '     Extract elements from SAT\ELEMENTS.TXT to SAT\REPORT.TXT'
}

copy_demo
start_velmo
pass_credits
answer d
wait_row 11 ' 1:ISS (ZARYA)    2:HST             3:NOAA 19'
wait_row 17 'Selection:'

edit_setting b 'Bulletin and Data File Directory:' sat 4 \
    '[B]ulletin and data file directory' 'SAT\'
edit_setting t 'Bulletin File Name in text format:' elements.txt 6 \
    '[T]ext format Bulletin file' 'ELEMENTS.TXT'
edit_setting p 'Bulletin file name in packed format:' elements.zip 5 \
    '[P]acked format Bulletin file' 'ELEMENTS.ZIP'
edit_setting u 'Unpacking program file name with directory:' unzip 7 \
    '[U]npacking program' 'UNZIP'
edit_setting d 'Extracted data destination ([P]rinter, [S]creen, [F]ile):' p 8 \
    '[D]estination for output' 'LPT1:'
edit_setting d 'Extracted data destination ([P]rinter, [S]creen, [F]ile):' s 8 \
    '[D]estination for output' 'SCRN:'

# The file name follows the directory, which the prompt shows.
answer d
wait_for 'Extracted data destination ([P]rinter, [S]creen, [F]ile):'
answer f
wait_for 'Output file name: SAT\'
answer report.txt
wait_row 8 "$(setting_row '[D]estination for output' 'SAT\REPORT.TXT')"

# Add keeps the first 24 characters; Change keeps the whole name.
answer a
wait_for 'Satellite Name to Add:'
answer 'International Space Station'
wait_for ' 4:INTERNATIONAL SPACE STAT'
answer c
wait_for 'Satellite Number to Change:'
answer 2
wait_for 'New Name:'
answer 'hubble space telescope'
wait_for '2:HUBBLE SPACE TELESCOPE'
answer e
wait_for 'Satellite Number to Erase:'
answer 3
wait_gone 'NOAA 19'
wait_row 18 'Selection:'
expect_edited_menu
[[ $(tr -d '\r' <"$E2E_WORK/VELMO.CFG") == "$(tr -d '\r' <"$E2E_DEMO/VELMO.CFG")" ]] ||
    fail "VELMO.CFG changed before the save"

# The save shows nothing: the menu is drawn again and the file changes.
answer s
expected=$(printf '%s\r\n' 'SAT\' ELEMENTS.TXT ELEMENTS.ZIP UNZIP 'SAT\REPORT.TXT' ' 3 ' \
    'ISS (ZARYA)' 'HUBBLE SPACE TELESCOPE' 'INTERNATIONAL SPACE STAT' | od -c)
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ $(od -c <"$E2E_WORK/VELMO.CFG") == "$expected" ]]; do
    ((SECONDS <= deadline)) || {
        cat -A "$E2E_WORK/VELMO.CFG" >&2
        fail "VELMO.CFG does not hold the edited settings"
    }
    sleep 0.1
done
wait_row 18 'Selection:'
expect_edited_menu
ls "$E2E_WORK" | grep -v -x -e BULLETIN.TXT -e VELMO.CFG && fail "the save left another file"

answer ''
wait_row 19 'Selection:'
expect_edited_main_menu
answer q
expect_status 0

restart_session
start_velmo
pass_credits
expect_edited_main_menu
answer d
wait_row 18 'Selection:'
expect_edited_menu
answer ''
wait_row 19 'Selection:'
answer q
expect_status 0
echo PASS
