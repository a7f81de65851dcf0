# libcurl is loaded by the first download only: a report, a listing or --version maps
# none of it (nor the libraries behind it), and --fetch loads it and uses it.
set -u
velmo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
demo=$(cd "$(dirname "$0")/../../demo" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-libcurl.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/loader_list.sh"

for run in '--version' "--list --bulletin $demo/BULLETIN.TXT" \
           "--report --bulletin $demo/BULLETIN.TXT NOSUCH"; do
    # shellcheck disable=SC2086
    opened=$(libraries_opened "$velmo" $run)
    [[ -n $opened ]] || fail "the loader told nothing for '$run'"
    grep -q 'libc.so' <<<"$opened" || fail "the loader's list for '$run' lacks libc"
    ! grep -q 'libcurl' <<<"$opened" || fail "'$run' loaded libcurl"
done

# Port 9 on the loopback has no server: the download is refused at once, after libcurl
# is loaded, and the failure is told as any download's.
opened=$(libraries_opened "$velmo" --fetch http://127.0.0.1:9/gp.txt --output "$scratch/out.txt")
grep -q 'libcurl.so.4' <<<"$opened" || fail "--fetch did not load libcurl"
[[ -s $scratch/err && ! -e $scratch/out.txt ]] || fail "a refused download said '$(cat "$scratch/err")'"
grep -q '^velmo: ' "$scratch/err" || fail "a refused download said '$(cat "$scratch/err")'"
echo PASS
