# Names that hold terminal controls (ESC sequences that retitle the window and clear
# the screen, BEL, C1 bytes, a JSON "\u001b") reach a terminal harmless: standard
# output and standard error on a pseudo-terminal (through `script`) get no ESC, BEL
# or C1 control, but the code-page glyphs in a UTF-8 locale and "?" elsewhere; a
# pipe gets the bytes as they are.
source "$(dirname "$0")/lib.sh"

command -v script >/dev/null 2>&1 || {
    echo "SKIP: script is not installed"
    exit $E2E_SKIP
}
cd "$E2E_WORK" || fail "no scratch folder"

line1='1 25544U 98067A   26350.52083333  .00012345  00000+0  22345-3 0  9996'
line2='2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016'
printf 'EVIL\e]0;owned\a\e[2J\x9b1m\r\n%s\r\n%s\r\n' "$line1" "$line2" >evil.txt
printf '[{"OBJECT_NAME":"JSON\\u001b[2J\\u009b1m","OBJECT_ID":"1998-067A","EPOCH":"2026-12-16T12:30:00","MEAN_MOTION":15.5,"ECCENTRICITY":0.0004567,"INCLINATION":51.64,"RA_OF_ASC_NODE":120.1234,"ARG_OF_PERICENTER":85.4321,"MEAN_ANOMALY":274.7123,"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":25544,"ELEMENT_SET_NO":999,"REV_AT_EPOCH":48901,"BSTAR":0.00022345,"MEAN_MOTION_DOT":0.00012345,"MEAN_MOTION_DDOT":0}]\n' >evil.json

# What the terminal got from a run on a pseudo-terminal, less script's own first line.
on_terminal() {
    local locale=$1
    shift
    LC_ALL=$locale script -qec "$(printf '%q ' "$VELMO_BIN" "$@")" "$E2E_DIR/typescript" \
        </dev/null >/dev/null 2>&1
    tail -n +2 "$E2E_DIR/typescript"
}
# Fails when what the terminal got from the run holds ESC, BEL or a C1 control (as a
# byte or as UTF-8), or lacks the text shown for the name.
expect_harmless() {
    local what=$1 shown=$2 locale=$3 text
    shift 3
    text=$(on_terminal "$locale" "$@")
    [[ $text == *$'\e'* || $text == *$'\a'* ]] && fail "$what reached the terminal with ESC or BEL: $(od -c <<<"$text" | head)"
    LC_ALL=C grep -q $'[\x80-\x9f]' <<<"$(LC_ALL=C sed $'s/\xc2[\x80-\x9f]/C1/g; s/[\xc2-\xf4][\x80-\xbf]*//g' <<<"$text")" &&
        fail "$what reached the terminal with a C1 byte: $(od -c <<<"$text" | head)"
    [[ $text == *"$shown"* ]] || fail "$what did not show '$shown': $text"
}

utf8=C.UTF-8
locale -a 2>/dev/null | grep -qix 'c.utf-\?8' || utf8=
if [[ -n $utf8 ]]; then
    expect_harmless '--list' $'EVIL\u2190]0;owned\u2022\u2190[2J\u00a21m' "$utf8" --list --bulletin evil.txt
    expect_harmless '--report of JSON' $'JSON\u2190[2J\u00a21m' "$utf8" --report --bulletin evil.json
    expect_harmless 'the did-you-mean line' $'did you mean: EVIL\u2190]0;owned' "$utf8" \
        --report --bulletin evil.txt EVI
fi
expect_harmless '--list in the C locale' 'EVIL?]0;owned??[2J?1m' C --list --bulletin evil.txt
# Outside UTF-8 the JSON name's U+009B is the bytes C2 9B: the C1 byte shows as "?".
expect_harmless '--output /dev/tty' $'JSON?[2J\xc2?1m' C --report --bulletin evil.json --output /dev/tty

# A pipe and a file get the bytes as they are.
"$VELMO_BIN" --list --bulletin evil.txt </dev/null | grep -qa $'EVIL\e]0;owned\a\e\\[2J\x9b1m' ||
    fail "a pipe did not get the name's bytes"
echo PASS
