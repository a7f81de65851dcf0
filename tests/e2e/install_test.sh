# make install, staged below a temporary DESTDIR, puts the program in PREFIX/bin
# and the manual page in PREFIX/share/man/man1; the page renders without warnings.
set -u
velmo=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(cd "$(dirname "$velmo")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/stage
log=$scratch/make.log

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if ! command -v make >/dev/null 2>&1; then
    echo "SKIP: make is not installed"
    exit 77
fi

# The program is built already: "-o build" keeps make from building it again.
make -s -C "$source_dir" -o build install BUILD="$build_dir" PREFIX=/usr/local \
    DESTDIR="$stage" >"$log" 2>&1 || {
    cat "$log" >&2
    fail "make install failed"
}

program=$stage/usr/local/bin/velmo
page=$stage/usr/local/share/man/man1/velmo.1
[[ -x $program ]] || fail "no program at $program"
[[ -f $page ]] || fail "no manual page at $page"
cmp -s "$page" "$source_dir/doc/velmo.1" || fail "the installed page differs from doc/velmo.1"
[[ $("$program" --version) == 'velmo 1.0' ]] || fail "the installed program does not run"
unexpected=$(cd "$stage" && find . -type f | sort | grep -v -x -e ./usr/local/bin/velmo \
    -e ./usr/local/share/man/man1/velmo.1)
[[ -z $unexpected ]] || fail "make install put other files: $unexpected"

if command -v man >/dev/null 2>&1; then
    rendered=$(MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l "$page" 2>"$stage/warnings")
elif command -v groff >/dev/null 2>&1; then
    rendered=$(groff -man -Tutf8 -ww "$page" 2>"$stage/warnings")
else
    echo "SKIP: neither man nor groff is installed"
    exit 77
fi
[[ -s $stage/warnings ]] && fail "the manual page renders with warnings: $(cat "$stage/warnings")"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS 'MAIN MENU' 'DEFAULTS MENU' \
    'DOS-STYLE NAMES' PRINTING ENVIRONMENT FILES 'EXIT STATUS' 'DIFFERENCES FROM THE DOS PROGRAM'; do
    grep -q "^$heading\$" <<<"$rendered" || fail "the rendered page has no section $heading"
done
echo PASS
