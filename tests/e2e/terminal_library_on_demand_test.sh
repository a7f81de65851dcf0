# ncursesw (and the terminfo library behind it) is loaded by the menus only: a report,
# a listing or --version maps neither, and the menus load them and draw with them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"

copy_demo
cd "$E2E_WORK" || fail "no scratch folder"

# The dynamic loader tells every library it opens under LD_DEBUG=libs.
libraries_opened() {
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$E2E_DIR/ld" at_test_date "$VELMO_BIN" "$@" </dev/null >/dev/null \
        2>"$E2E_DIR/err"
    cat "$E2E_DIR"/ld.* 2>/dev/null
    rm -f "$E2E_DIR"/ld.*
}

for run in '--version' '--list' '--report' '--report NOSUCH' '--report --output out.txt'; do
    # shellcheck disable=SC2086
    opened=$(libraries_opened $run)
    grep -q 'libc.so' <<<"$opened" || fail "the loader's list for '$run' lacks libc"
    grep -q 'libm.so' <<<"$opened" || fail "the loader's list for '$run' lacks libm"
    ! grep -Eq 'libncursesw|libtinfo' <<<"$opened" || fail "'$run' loaded the terminal library"
done
expect_report_file out.txt 'ISS (ZARYA)' HST 'NOAA 19' AO-07 'GOES 16' 'MOLNIYA 1-91' TIANGONG

# The menus: the credits and the main menu are drawn through the library they loaded.
start_velmo
pass_credits
pid=$(velmo_pid) || exit 1
grep -q 'libncursesw\.so\.6' "/proc/$pid/maps" || fail "the menus run without libncursesw mapped"
grep -q 'libtinfo\.so\.6' "/proc/$pid/maps" || fail "the menus run without libtinfo mapped"
answer q
expect_status 0
expect_terminal_usable
echo PASS
