# The program starts with the C library and libm alone: its C++ runtime is linked
# in, and the JSON walk (simdjson, with the shared C++ runtime behind it) is a module
# loaded by the first JSON read, from beside the program in the build tree. A copy of the
# program without its module still reads two-line bulletins, and refuses a JSON one with
# a failure that names the module.
set -u
velmo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
demo=$source_dir/demo
json=$source_dir/tests/fixtures/omm/optional_fields.json
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-runtime.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The sanitizer and Debug builds keep the shared C++ runtime on purpose.
cache=$(dirname "$velmo")/CMakeCache.txt
shared_runtime=no
if grep -qE '^(VELMO_SANITIZE:BOOL=ON|VELMO_FUZZ:BOOL=ON|CMAKE_BUILD_TYPE:STRING=Debug)$' \
    "$cache" 2>/dev/null; then
    shared_runtime=yes
fi

source "$(dirname "$0")/loader_list.sh"

for run in '--version' "--list --bulletin $demo/BULLETIN.TXT" \
           "--report --bulletin $demo/BULLETIN.TXT NOSUCH"; do
    # shellcheck disable=SC2086
    opened=$(libraries_opened "$velmo" $run)
    grep -q 'libc.so' <<<"$opened" || fail "the loader's list for '$run' lacks libc"
    for library in libsimdjson velmo-json libxml2; do
        ! grep -q "$library" <<<"$opened" || fail "'$run' loaded $library"
    done
    if [[ $shared_runtime == no ]]; then
        for library in libstdc++ libgcc_s; do
            ! grep -q "$library" <<<"$opened" || fail "'$run' loaded $library"
        done
    fi
done

# A JSON read loads the module and simdjson, and reports the set.
opened=$(libraries_opened "$velmo" --report --bulletin "$json" 'VELMO TEST A')
grep -q 'velmo-json.so' <<<"$opened" || fail "a JSON report did not load the module"
grep -q 'libsimdjson' <<<"$opened" || fail "a JSON report did not load simdjson"
grep -q '^Catalog Number: *59001 ' "$scratch/out" ||
    fail "the JSON report lacks its set: $(cat "$scratch/out" "$scratch/err")"

# The program alone, in a folder without its module.
mkdir "$scratch/alone"
cp "$velmo" "$scratch/alone/velmo"
(cd "$scratch" && "$scratch/alone/velmo" --report --bulletin "$demo/BULLETIN.TXT" 'ISS (ZARYA)' \
    </dev/null >"$scratch/out" 2>"$scratch/err") ||
    fail "without its module the program failed on a two-line bulletin: $(cat "$scratch/err")"
grep -q '^Catalog Number: *25544 ' "$scratch/out" || fail "the two-line report lacks its set"
(cd "$scratch" && "$scratch/alone/velmo" --report --bulletin "$json" 'VELMO TEST A' \
    </dev/null >"$scratch/out" 2>"$scratch/err")
status=$?
[[ $status -eq 1 ]] || fail "a JSON read without the module ended with $status"
said=$(cat "$scratch/err")
[[ $said == "velmo: $json: JSON: the JSON reader cannot be loaded: "*velmo-json.so* ]] ||
    fail "a JSON read without the module said '$said'"
[[ ! -s $scratch/out ]] || fail "a JSON read without the module wrote: $(cat "$scratch/out")"
echo PASS
