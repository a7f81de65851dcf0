# make deb builds the Debian package (here without running the test suite inside it,
# DEB_BUILD_OPTIONS=nocheck: this suite is that check) from a copy of the sources,
# leaving the working tree as it was. The package holds the program, its manual page
# and completion, the README, the copyright and the demo as examples, depends on the
# libraries it links, recommends cups-client, and lintian finds no error in it. The
# packaged program reports on the packaged demo bulletin.
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
log=$scratch/make.log

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in make dpkg-buildpackage dpkg-deb dh lintian; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh --deb)"
        exit 77
    fi
done

git_status() { git -C "$source_dir" status --porcelain 2>/dev/null; }
tree_before=$(git_status)

# "-o deps-deb": the packaging tools are there; nothing is installed.
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
    make -C "$source_dir" -o deps-deb deb DEB_BUILD="$scratch/deb" JOBS=4 >"$log" 2>&1 || {
    tail -n 60 "$log" >&2
    fail "make deb failed"
}
[[ $(git_status) == "$tree_before" ]] ||
    fail "the package build changed the working tree: $(diff <(echo "$tree_before") <(git_status))"

errors=$(grep -E '^E: ' "$log")
[[ -z $errors ]] || fail "lintian reports errors: $errors"

package=$(echo "$scratch"/deb/velmo_1.0_*.deb)
[[ -f $package ]] || fail "no package in $scratch/deb: $(ls "$scratch/deb")"
grep -qxF "Package: $package" "$log" || fail "make deb does not say where the package is"

files=$(dpkg-deb -c "$package" | awk '$1 ~ /^[-l]/ { sub(/^\./, "", $6); print $6 }' | sort)
expected='/usr/bin/velmo
/usr/lib/'"$(dpkg-architecture -q DEB_HOST_MULTIARCH)"'/velmo/velmo-json.so
/usr/share/bash-completion/completions/velmo
/usr/share/doc/velmo/README.md.gz
/usr/share/doc/velmo/changelog.gz
/usr/share/doc/velmo/copyright
/usr/share/doc/velmo/examples/BULLETIN.TXT
/usr/share/doc/velmo/examples/VELMO.CFG
/usr/share/man/man1/velmo.1.gz'
[[ $files == "$expected" ]] || fail "the package holds: $files"

depends=$(dpkg-deb -f "$package" Depends)
# libstdc++6 and simdjson's library through the JSON module.
for library in libc6 libncursesw6 libxml2 libcurl4 libstdc++6; do
    [[ $depends == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done
[[ $depends == *libsimdjson* ]] || fail "the package does not depend on simdjson: $depends"
[[ $(dpkg-deb -f "$package" Recommends) == cups-client ]] ||
    fail "the package does not recommend cups-client: $(dpkg-deb -f "$package" Recommends)"

# The packaged program on the packaged demo.
dpkg-deb -x "$package" "$scratch/root"
examples=$scratch/root/usr/share/doc/velmo/examples
cmp -s "$examples/BULLETIN.TXT" "$source_dir/demo/BULLETIN.TXT" || fail "the example bulletin differs"
cmp -s "$examples/VELMO.CFG" "$source_dir/demo/VELMO.CFG" || fail "the example configuration differs"
cmp -s "$scratch/root/usr/share/bash-completion/completions/velmo" \
    "$source_dir/completion/velmo.bash" || fail "the packaged completion differs"
zcat "$scratch/root/usr/share/man/man1/velmo.1.gz" | cmp -s - "$source_dir/doc/velmo.1" ||
    fail "the packaged manual page differs"
grep -q 'License: Expat' "$scratch/root/usr/share/doc/velmo/copyright" ||
    fail "the copyright file names no licence"
mkdir "$scratch/run"
(cd "$scratch/run" && "$scratch/root/usr/bin/velmo" --report --bulletin "$examples/BULLETIN.TXT" \
    'ISS (ZARYA)' </dev/null >"$scratch/report" 2>&1) || fail "the packaged program failed: $(cat "$scratch/report")"
grep -qF "Data from $examples/BULLETIN.TXT" "$scratch/report" ||
    fail "the report has no heading: $(head -n 3 "$scratch/report")"
grep -q '25544' "$scratch/report" && grep -qF 'ISS (ZARYA)' "$scratch/report" ||
    fail "the report does not name the satellite: $(cat "$scratch/report")"
# Its JSON module, from the package's private library folder.
(cd "$scratch/run" && "$scratch/root/usr/bin/velmo" --report \
    --bulletin "$source_dir/tests/fixtures/omm/optional_fields.json" 'VELMO TEST A' \
    </dev/null >"$scratch/report" 2>&1) ||
    fail "the packaged program failed on a JSON bulletin: $(cat "$scratch/report")"
grep -q '^Catalog Number: *59001 ' "$scratch/report" ||
    fail "the packaged JSON report lacks its set: $(cat "$scratch/report")"
echo PASS
