# "O" on the demo bulletin to the screen, then "p" at the print pause: the printed
# copy goes to the spooler (the stand-in lp) as one job of the title line, an empty
# line, the 21 report lines shown on the screen and an empty line, with CR LF ends;
# no "printed." line follows and the main menu comes back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
mkdir "$E2E_DIR/lp"
export VELMO_LP_LOG=$E2E_DIR/lp
PATH=$(cd "$(dirname "$0")/bin" && pwd):$PATH
export PATH

start_velmo
pass_credits
answer o
wait_row 21 'Satellite Name:'
answer hst
wait_for '<Enter> to continue, P to print:' 25
expect_row 1 'Satellite data from BULLETIN.TXT'
expect_row 3 'Satellite Name:         HST            Launch Year:        90'
expect_row 22 'Perigee      307. miles           Age of data   4.2 days (as of 12-20-2026)'
expect_row 23 'Apogee       309. miles           Period       94.26216 minutes'
shown=$(for row in $(seq 3 23); do pane_row "$row"; done)
[[ ! -e $VELMO_LP_LOG/jobs ]] || fail "something was printed before the answer"

answer p
wait_row 19 'Selection:'
expect_row 1 'Quennal  -  Main Menu  -  V1.0'
expect_row 21 ''
expect_row 24 ''
[[ $(cat "$VELMO_LP_LOG/arguments") == '' && $(grep -c '' "$VELMO_LP_LOG/arguments") == 1 ]] ||
    fail "lp was not called once without arguments: $(cat -A "$VELMO_LP_LOG/arguments")"

job=$VELMO_LP_LOG/jobs
expect_crlf_lines "$job"
[[ $(grep -c '' "$job") == 24 ]] || fail "the job has $(grep -c '' "$job") lines, expected 24"
[[ $(sed -n 1p "$job") == $'Quennal  -  V1.0\r' ]] || fail "the job does not begin with its title"
[[ $(sed -n 2p "$job") == $'\r' ]] || fail "no empty line after the title"
[[ $(sed -n 24p "$job") == $'\r' ]] || fail "no empty line after the report"
printed=$(sed -n '3,23p' "$job" | tr -d '\r' | sed 's/ *$//')
[[ $printed == "$shown" ]] || {
    diff <(printf '%s\n' "$shown") <(printf '%s\n' "$printed") >&2
    fail "the printed report differs from the one on the screen"
}

answer q
expect_status 0
echo PASS
