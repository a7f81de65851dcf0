# scripts/install-deps.sh asks apt-get for the missing packages only, and updates the
# package lists first when there are none or they are more than a day old, so apt-get
# never reports a package it could have found. apt-get, apt-config and dpkg-query are
# stand-ins on PATH here: nothing is installed and no network is used.
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-deps.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [[ $(id -u) -ne 0 ]]; then
    # As another user the script goes through sudo, which is not ours to stand in for.
    echo "SKIP: the script runs apt-get directly only as root"
    exit 77
fi

mkdir "$scratch/bin" "$scratch/lists"
# Installed unless named in MISSING (or MISSING is "all").
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/sh
package=$(eval "echo \${$#}")
case " $MISSING " in
    *" $package "* | " all ") exit 1 ;;
esac
printf 'install ok installed'
EOF
# Notes each call; an install fails while FAIL_INSTALLS names a file that is there,
# removing it, so only the first one fails.
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/sh
echo "$*" >>"$CALLS"
if [ "$1" = install ] && [ -n "${FAIL_INSTALLS:-}" ] && [ -e "$FAIL_INSTALLS" ]; then
    rm -f "$FAIL_INSTALLS"
    exit 100
fi
exit 0
EOF
cat >"$scratch/bin/apt-config" <<EOF
#!/bin/sh
echo "lists='$scratch/lists/'"
EOF
chmod +x "$scratch/bin/"*

packages=$scratch/lists/deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages.lz4
release=$scratch/lists/deb.debian.org_debian_dists_bookworm_InRelease
install_tmux='install -y --no-install-recommends tmux'

# Runs the script with the set given and the packages of MISSING missing; the calls
# of apt-get end up in $calls.
run() {
    rm -f "$scratch/calls"
    touch "$scratch/calls"
    PATH=$scratch/bin:$PATH CALLS=$scratch/calls MISSING=$missing \
        "$source_dir/scripts/install-deps.sh" "$@" >"$scratch/out" 2>&1
    status=$?
    calls=$(cat "$scratch/calls")
}

expect_calls() {
    local case=$1 expected=$2
    [[ $status == 0 ]] || fail "$case: status $status: $(cat "$scratch/out")"
    [[ $calls == "$expected" ]] || fail "$case: apt-get was called as '$calls', expected '$expected'"
}

missing=
run --test
expect_calls "nothing missing" ''

missing=tmux
run --test
expect_calls "empty lists" $'update\n'"$install_tmux"

touch "$packages" "$release"
run --test
expect_calls "lists of today" "$install_tmux"

touch -d '2 days ago' "$packages" "$release"
run --test
expect_calls "lists of two days ago" $'update\n'"$install_tmux"

# Fresh lists that name a version the mirror no longer has: one update, and again.
touch "$packages" "$release" "$scratch/fail-once"
FAIL_INSTALLS=$scratch/fail-once run --test
expect_calls "an install that fails on fresh lists" "$install_tmux"$'\nupdate\n'"$install_tmux"

# The packaging set: what the suite needs and the tools of the package build.
missing=all
run --deb
[[ $status == 0 ]] || fail "--deb: status $status: $(cat "$scratch/out")"
for package in cmake libncurses-dev libgtest-dev tmux libfaketime debhelper dpkg-dev lintian; do
    [[ " $calls " == *" $package "* ]] || fail "--deb does not install $package: $calls"
done

run --bogus
[[ $status == 2 ]] || fail "an unknown set ended with status $status, expected 2"
[[ -z $calls ]] || fail "an unknown set called apt-get: $calls"
echo PASS
