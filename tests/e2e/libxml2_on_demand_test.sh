# libxml2 is loaded by the first XML read only: a report on a two-line, CSV, JSON or KVN
# bulletin maps none of it (nor the ICU behind it), an XML bulletin loads it and reads
# its sets, the library's own messages are never written, and a libxml2 that lacks its
# calls is a failure of the read, told as such.
set -u
velmo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fixtures=$(cd "$(dirname "$0")/../fixtures/omm" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-libxml2.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/loader_list.sh"

for bulletin in optional_fields.tle optional_fields.csv optional_fields.json \
                optional_fields.kvn; do
    opened=$(libraries_opened "$velmo" --report --bulletin "$fixtures/$bulletin" 59001)
    grep -q 'libc.so' <<<"$opened" || fail "the loader's list for $bulletin lacks libc"
    ! grep -q -e 'libxml2' -e 'libicu' <<<"$opened" || fail "$bulletin loaded libxml2"
    grep -q '^Catalog Number: *59001 ' "$scratch/out" || fail "$bulletin gave no report"
done

opened=$(libraries_opened "$velmo" --report --bulletin "$fixtures/optional_fields.xml" 59001)
grep -q 'libxml2.so.2' <<<"$opened" || fail "the XML bulletin did not load libxml2"
grep -q '^Catalog Number: *59001 ' "$scratch/out" ||
    fail "the XML bulletin gave no report: $(cat "$scratch/err")"
# The report from XML is the report from KVN of the same set, byte for byte.
(cd "$scratch" && "$velmo" --report --bulletin "$fixtures/optional_fields.kvn" 59001 \
    </dev/null >"$scratch/kvn") || fail "the KVN report failed"
sed 1d "$scratch/out" >"$scratch/xml.body"
sed 1d "$scratch/kvn" >"$scratch/kvn.body"
cmp -s "$scratch/xml.body" "$scratch/kvn.body" || fail "the XML report differs from the KVN one"

# A fault in a conversion from another encoding is told once, as velmo's own line: the
# library's own messages never reach standard error (nor the menus' screen).
printf '<?xml version="1.0" encoding="SHIFT_JIS"?>\n<ndm><omm><OBJECT_NAME>A\x81\x20\xff\xfe</OBJECT_NAME></omm></ndm>\n' \
    >"$scratch/shift_jis.xml"
(cd "$scratch" && "$velmo" --report --bulletin "$scratch/shift_jis.xml" 59001 </dev/null \
    >"$scratch/out" 2>"$scratch/err")
[[ $(wc -l <"$scratch/err") == 1 ]] && grep -q '^velmo: .*shift_jis.xml: XML: .* at line 2$' "$scratch/err" ||
    fail "a bad byte of another encoding was told as '$(cat "$scratch/err")'"

# A library of that name without the parser's calls, found first on the library path.
mkdir "$scratch/lib"
echo 'void velmo_not_the_parser(void) {}' >"$scratch/lib/empty.c"
cc -shared -fPIC -o "$scratch/lib/libxml2.so.2" "$scratch/lib/empty.c" ||
    fail "the stand-in library could not be built"
(cd "$scratch" && LD_LIBRARY_PATH="$scratch/lib" "$velmo" --report \
    --bulletin "$fixtures/optional_fields.xml" 59001 </dev/null >"$scratch/out" 2>"$scratch/err")
status=$?
[[ $status == 1 ]] || fail "a parser that cannot be loaded ended with $status"
grep -qF 'XML: libxml2 cannot be loaded: xmlInitParser not found in libxml2.so.2' "$scratch/err" ||
    fail "a parser that cannot be loaded was told as '$(cat "$scratch/err")'"
echo PASS
