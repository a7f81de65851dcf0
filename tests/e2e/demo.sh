# The demo bulletin and configuration in the scratch folder, for the tests of the
# main-menu journeys; sourced after lib.sh. The date is fixed a few days after the
# epochs of the demo sets, so their ages are small and known.

E2E_DATE='2026-12-20 12:00:00'
E2E_DEMO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../demo" && pwd)
# The line that ends every set in a file or on the printer: 73 hyphens.
E2E_SEPARATOR=$(printf '%073d' 0 | tr 0 -)

# Copies BULLETIN.TXT and VELMO.CFG of the demo into the scratch folder.
copy_demo() {
    cp "$E2E_DEMO/BULLETIN.TXT" "$E2E_DEMO/VELMO.CFG" "$E2E_WORK/"
}

# Replaces line 5 of the scratch VELMO.CFG, the destination, keeping CR LF ends.
set_destination() {
    local destination=$1
    awk -v value="$destination" 'NR == 5 { print value "\r"; next } { print }' \
        "$E2E_WORK/VELMO.CFG" >"$E2E_WORK/VELMO.CFG.new" &&
        mv "$E2E_WORK/VELMO.CFG.new" "$E2E_WORK/VELMO.CFG"
}

# Writes a bulletin of `count` made-up sets named FILLER 00001 and up, in the
# layout of the demo (names padded to 24 characters, CR LF line ends), each element
# line with its modulo-10 check digit (up to set 99999: a six-digit number pushes the
# columns after it right).
filler_sets() {
    awk -v count="$1" '
        function digit_sum(text,    sum, k, c) {
            sum = 0
            for (k = 1; k <= length(text); k++) {
                c = substr(text, k, 1)
                if (c ~ /[0-9]/) sum += c; else if (c == "-") sum += 1
            }
            return sum
        }
        BEGIN {
            one = "1 %05dU 98067A   26350.52083333  .00012345  00000+0  22345-3 0  999%d\r\n"
            two = "2 %05d  51.6400 120.1234 0004567  85.4321 274.7123 15.5012345648901%d\r\n"
            # Only the catalog number differs from set to set.
            oneSum = digit_sum(substr(sprintf(one, 0, 0), 1, 68))
            twoSum = digit_sum(substr(sprintf(two, 0, 0), 1, 68))
            for (i = 1; i <= count; i++) {
                number = digit_sum(sprintf("%05d", i))
                printf "%-24s\r\n", sprintf("FILLER %05d", i)
                printf one, i, (oneSum + number) % 10
                printf two, i, (twoSum + number) % 10
            }
        }'
}

# The names on the "Satellite Name:" lines of a report file, one a line.
report_names() {
    tr -d '\r' <"$1" | sed -n 's/^Satellite Name: *\(.*[^ ]\) *Launch Year:.*$/\1/p'
}

# Fails unless every line of the file, the last one included, ends with CR LF.
expect_crlf_lines() {
    local file=$1
    [[ -s $file && $(tail -c 2 "$file" | od -An -tx1 | tr -d ' ') == 0d0a ]] ||
        fail "$file does not end with CR LF"
    [[ $(grep -c '' "$file") == $(grep -c $'\r$' "$file") ]] ||
        fail "$file has a line without CR LF"
}

# Fails unless the file is a run's output: the heading line, then for each name in
# order an empty line, a 21-line report of that satellite and the separator line.
expect_report_file() {
    local file=$1 i base name
    shift
    local names=("$@") lines
    expect_crlf_lines "$file"
    mapfile -t lines < <(tr -d '\r' <"$file")
    ((${#lines[@]} == 1 + 23 * ${#names[@]})) ||
        fail "$file has ${#lines[@]} lines, expected $((1 + 23 * ${#names[@]}))"
    [[ ${lines[0]} == 'Quennal - V1.0 - Data from BULLETIN.TXT' ]] ||
        fail "$file begins with '${lines[0]}'"
    for i in "${!names[@]}"; do
        base=$((1 + 23 * i))
        name=$(printf '%-15s' "${names[i]}")
        [[ ${lines[base]} == '' ]] || fail "line $((base + 1)) of $file is not empty"
        [[ ${lines[base + 1]} == "Satellite Name:         ${name}Launch Year:"* ]] ||
            fail "report $((i + 1)) of $file is not of ${names[i]}: '${lines[base + 1]}'"
        [[ ${lines[base + 20]} == 'Perigee '*'(as of 12-20-2026)' ]] ||
            fail "report $((i + 1)) of $file has no age of data: '${lines[base + 20]}'"
        [[ ${lines[base + 21]} == 'Apogee '* ]] ||
            fail "report $((i + 1)) of $file does not end with its apogee: '${lines[base + 21]}'"
        [[ ${lines[base + 22]} == "$E2E_SEPARATOR" ]] ||
            fail "report $((i + 1)) of $file is not followed by the separator"
    done
}

# Types a word at the main menu's prompt without Enter and waits to see it alone
# there: the menu is back, waiting, and no key typed before is left over.
expect_menu_waiting() {
    e2e_tmux send-keys -t "$E2E_SESSION" -l 'marker'
    wait_row 19 'Selection: marker'
    expect_row 1 'Quennal  -  Main Menu  -  V1.0'
    send_keys C-u
    wait_row 19 'Selection:'
}

# Waits until a run's output file holds more than one output block (64 KiB), so
# that ending the program now tests what it had written out and what it held.
wait_for_written_blocks() {
    local file=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    until [[ -f $file ]] && (($(stat -c %s "$file") > 200000)); do
        ((SECONDS <= deadline)) || fail "the run never wrote its first blocks"
        sleep 0.02
    done
}

# Fails unless the file ends with the separator line after a complete set.
expect_ends_after_complete_set() {
    cmp -s <(tail -c 76 "$1") <(printf '\n%s\r\n' "$E2E_SEPARATOR") ||
        fail "the file does not end with a complete set: $(tail -c 80 "$1" | od -c)"
}
