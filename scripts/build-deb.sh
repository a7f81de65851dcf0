#!/usr/bin/env bash
# Builds the Debian package of VELMO from a copy of the sources, so the working tree
# gets none of the package build's files, and checks it with lintian.
#
#   scripts/build-deb.sh [output-folder]      (make deb; the folder is build-deb/)
#
# The copy is OUTPUT/velmo-VERSION (made anew each time); the .deb, .buildinfo and
# .changes land in OUTPUT. DEB_BUILD_OPTIONS is passed on (nocheck skips the test
# suite), and JOBS sets the parallel jobs of the build.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$root/build-deb}
mkdir -p "$output"
output=$(cd "$output" && pwd)
for tool in dpkg-buildpackage dpkg-parsechangelog dh lintian; do
    command -v "$tool" >/dev/null ||
        { echo "$0: $tool is not installed (scripts/install-deps.sh --deb)" >&2; exit 1; }
done
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
stage=$output/velmo-$version

# The sources as git knows them (committed or not, less what .gitignore leaves out),
# else the tree less its build folders; never the output folder itself.
rm -rf "$stage"
mkdir "$stage"
inside=${output#"$root"/}
[[ $output == "$root" ]] && inside=.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard) |
        while IFS= read -r -d '' file; do
            [[ -e $root/$file && $file != "$inside"/* ]] && printf '%s\0' "$file"
        done |
        tar -C "$root" --null --no-recursion -T - -cf - | tar -C "$stage" -xf -
else
    tar -C "$root" --exclude=./.git --exclude='./build*' --exclude="./$inside" -cf - . |
        tar -C "$stage" -xf -
fi

(cd "$stage" && dpkg-buildpackage -us -uc -b "-J${JOBS:-$(nproc)}")

changes=$output/velmo_${version}_${arch}.changes
# Errors fail the build; warnings and notes are shown.
lintian --fail-on error --info "$changes"
echo "Package: $output/velmo_${version}_${arch}.deb"
