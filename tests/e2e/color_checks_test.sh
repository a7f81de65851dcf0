# The colour checks of the other tests can fail. Each kind is made once with the
# colours the screen has, which must pass, and once with a deliberately wrong
# colour, which must fail: a whole blank row, the blanks after a text, the letters of
# a text (their foreground and their background), and a column the capture does not
# hold at all.
source "$(dirname "$0")/lib.sh"

Yellow=93
BrightWhite=97
OnBlue=44
OnBlack=40
OnRed=41

# Runs a check that must fail, in a subshell, since a failed check ends its shell.
expect_check_fails() {
    if ("$@") >/dev/null 2>&1; then
        fail "the check '$*' passed against a wrong colour"
    fi
}

start_velmo
pass_credits

# A blank row, blue from column 1 to 80.
expect_colors 24 1 80 - $OnBlue
expect_check_fails expect_colors 24 1 80 - $OnRed
# The wrong colour on the last cell alone is found too.
expect_check_fails expect_colors 24 80 80 - $OnBlack

# The blanks after the title, blue.
expect_colors 1 31 80 - $OnBlue
expect_check_fails expect_colors 1 31 80 - $OnBlack

# The title's letters, yellow on black.
expect_colors 1 1 30 $Yellow $OnBlack
expect_check_fails expect_colors 1 1 30 $BrightWhite $OnBlack
expect_check_fails expect_colors 1 1 30 $Yellow $OnBlue

# Column 81 lies beyond the 80 columns of the pane.
expect_check_fails expect_colors 1 75 81 - $OnBlue

answer q
expect_status 0
echo PASS
