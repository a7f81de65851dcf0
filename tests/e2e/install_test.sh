# make install, staged below a temporary DESTDIR by a user who is not root (nobody,
# when the suite runs as root), without network and without installing a package:
# it builds the program alone (Release, in a build folder of its own) and puts the
# program, its JSON module, its manual page and its bash completion below PREFIX and the
# GNUInstallDirs folders; the installed program finds its module from its own folder, and
# the page renders without warnings. make uninstall takes exactly those files
# away again.
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build
stage=$scratch/stage
log=$scratch/make.log

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}

command -v make >/dev/null 2>&1 || skip "make is not installed"

# Stand-ins for the package tools: any call is noted, and fails.
mkdir "$scratch/bin" "$scratch/home"
for tool in apt-get apt sudo dpkg-query; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/package-tools.log"\nexit 1\n' "$tool" "$scratch" \
        >"$scratch/bin/$tool"
    chmod +x "$scratch/bin/$tool"
done

# As root, the install runs as nobody, in a network namespace of its own when one can
# be made.
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null 2>&1 || skip "setpriv is not installed"
    uid=$(id -u nobody 2>/dev/null) && gid=$(id -g nobody 2>/dev/null) ||
        skip "there is no user nobody"
    as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
    unshare --net true 2>/dev/null && as_user=(unshare --net "${as_user[@]}")
    chown -R "$uid:$gid" "$scratch"
    "${as_user[@]}" test -r "$source_dir/CMakeLists.txt" -a -x "$source_dir/src" ||
        skip "nobody cannot read $source_dir"
fi

# make with the stand-ins first on PATH, as the user above.
run_make() {
    "${as_user[@]}" env HOME="$scratch/home" PATH="$scratch/bin:$PATH" \
        make -C "$source_dir" INSTALL_BUILD="$build" JOBS=4 "$@" >"$log" 2>&1 || {
        cat "$log" >&2
        fail "make $* failed"
    }
}

# Files below the stage, one a line, sorted.
staged_files() { (cd "$stage" && find . \( -type f -o -type l \) | sort); }

# A file of someone else's, in the folder the program goes to: uninstall leaves it.
mkdir -p "$stage/usr/local/bin"
echo other >"$stage/usr/local/bin/other-program"
[[ -n ${as_user[*]} ]] && chown -R "$uid:$gid" "$stage"

run_make install PREFIX=/usr/local DESTDIR="$stage"

[[ -s $scratch/package-tools.log ]] &&
    fail "make install called the package tools: $(cat "$scratch/package-tools.log")"
expected=$'./usr/local/bin/other-program\n./usr/local/bin/velmo\n./usr/local/lib/velmo/velmo-json.so\n./usr/local/share/bash-completion/completions/velmo\n./usr/local/share/man/man1/velmo.1'
[[ $(staged_files) == "$expected" ]] || fail "make install put: $(staged_files)"

program=$stage/usr/local/bin/velmo
page=$stage/usr/local/share/man/man1/velmo.1
[[ -x $program ]] || fail "the program is not executable"
cmp -s "$page" "$source_dir/doc/velmo.1" || fail "the installed page differs from doc/velmo.1"
cmp -s "$stage/usr/local/share/bash-completion/completions/velmo" \
    "$source_dir/completion/velmo.bash" || fail "the installed completion differs from its source"
[[ $("$program" --version | head -n 1) == 'velmo 1.0' ]] || fail "the installed program does not run"
[[ $(stat -c %a "$stage/usr/local/lib/velmo/velmo-json.so") == 644 ]] ||
    fail "the module is installed executable: $(stat -c %a "$stage/usr/local/lib/velmo/velmo-json.so")"
json=$source_dir/tests/fixtures/omm/optional_fields.json
# A JSON report by an installed program, which has only its installed module to load.
reads_json() {
    local report
    report=$(cd "$scratch" && "$1" --report --bulletin "$json" 'VELMO TEST A' </dev/null 2>&1) ||
        fail "$1 failed on a JSON bulletin: $report"
    grep -q '^Catalog Number: *59001 ' <<<"$report" || fail "$1 reported: $report"
}
reads_json "$program"

# The program alone, in Release, was built: no test, no fuzz target.
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" || fail "the build is not Release"
grep -qx 'VELMO_TESTS:BOOL=OFF' "$build/CMakeCache.txt" || fail "the build has the tests"
built=$(cd "$build" && find . -path ./CMakeFiles -prune -o -type f -executable -print)
[[ $(sort <<<"$built") == $'./velmo\n./velmo-json.so' ]] ||
    fail "make install built more than the program and its module: $built"

# Other GNUInstallDirs folders, below another prefix, from the same build folder.
run_make install PREFIX=/opt/velmo CMAKE_INSTALL_BINDIR=games CMAKE_INSTALL_MANDIR=man \
    DESTDIR="$stage"
for file in opt/velmo/games/velmo opt/velmo/man/man1/velmo.1 \
    opt/velmo/share/bash-completion/completions/velmo; do
    [[ -f $stage/$file ]] || fail "the install below /opt/velmo put no $file: $(staged_files)"
done
reads_json "$stage/opt/velmo/games/velmo"
run_make uninstall PREFIX=/opt/velmo CMAKE_INSTALL_BINDIR=games CMAKE_INSTALL_MANDIR=man \
    DESTDIR="$stage"
[[ $(staged_files) == "$expected" ]] ||
    fail "the uninstall below /opt/velmo left or removed: $(staged_files)"

run_make uninstall PREFIX=/usr/local DESTDIR="$stage"
[[ $(staged_files) == ./usr/local/bin/other-program ]] ||
    fail "make uninstall left or removed: $(staged_files)"
[[ -s $scratch/package-tools.log ]] &&
    fail "make uninstall called the package tools: $(cat "$scratch/package-tools.log")"

if command -v man >/dev/null 2>&1; then
    rendered=$(MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l "$source_dir/doc/velmo.1" \
        2>"$scratch/warnings")
elif command -v groff >/dev/null 2>&1; then
    rendered=$(groff -man -Tutf8 -ww "$source_dir/doc/velmo.1" 2>"$scratch/warnings")
else
    skip "neither man nor groff is installed"
fi
[[ -s $scratch/warnings ]] && fail "the manual page renders with warnings: $(cat "$scratch/warnings")"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS 'MAIN MENU' 'DEFAULTS MENU' \
    'DOS-STYLE NAMES' PRINTING ENVIRONMENT FILES 'EXIT STATUS' 'DIFFERENCES FROM THE DOS PROGRAM'; do
    grep -q "^$heading\$" <<<"$rendered" || fail "the rendered page has no section $heading"
done
echo PASS
