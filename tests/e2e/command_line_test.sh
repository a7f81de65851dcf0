# --help and --version answer on standard output with status 0, and arguments that
# ask for nothing the program does are refused with the usage text on standard error
# and status 2; none of them needs a terminal, reads the configuration or writes a
# file.
set -u
velmo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-args.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A configuration that ends too early: a run that read it would stop with a message.
mkdir "$scratch/work"
printf '\r\nBULLETIN.TXT\r\n' >"$scratch/work/VELMO.CFG"
before=$(cd "$scratch/work" && ls -lA --time-style=full-iso)

# Runs the program in the scratch folder without a terminal: status, then the two streams.
run() {
    (cd "$scratch/work" && "$velmo" "$@" </dev/null >"$scratch/out" 2>"$scratch/err")
    status=$?
}

run --help
[[ $status == 0 ]] || fail "--help ended with status $status"
[[ -s $scratch/err ]] && fail "--help wrote to standard error: $(cat "$scratch/err")"
[[ $(head -n 1 "$scratch/out") == 'Usage: velmo [BULLETIN]' ]] ||
    fail "--help does not begin with the usage line: $(head -n 1 "$scratch/out")"
for option in --version --report --list --selected --bulletin --output --config; do
    grep -q -- "  $option" "$scratch/out" || fail "--help does not show $option"
done
grep -q -- '^  [0-9* ]* \* \* \* .*velmo --report' "$scratch/out" || fail "--help shows no cron line"
grep -q $'\e' "$scratch/out" && fail "--help wrote terminal controls"
usage=$(cat "$scratch/out")

run --version
[[ $status == 0 ]] || fail "--version ended with status $status"
[[ -s $scratch/err ]] && fail "--version wrote to standard error: $(cat "$scratch/err")"
[[ $(head -n 1 "$scratch/out") == 'velmo 1.0' ]] ||
    fail "--version does not begin with 'velmo 1.0': $(cat "$scratch/out")"
grep -qx 'Copyright (C) [0-9]* The VELMO developers' "$scratch/out" ||
    fail "--version shows no copyright line: $(cat "$scratch/out")"
grep -qx 'License: MIT' "$scratch/out" || fail "--version names no licence: $(cat "$scratch/out")"
[[ $(tail -c 1 "$scratch/out" | od -An -c | tr -d ' ') == '\n' ]] ||
    fail "--version does not end with a line end"

for refused in --bogus -h '' '--help --version' 'a.txt b.txt' '--list NOAA' \
    '--report --list' '--bulletin x.txt' '--report --output'; do
    # shellcheck disable=SC2086 # the last case is two arguments on purpose
    if [[ $refused == *' '* ]]; then run $refused; else run "$refused"; fi
    [[ $status == 2 ]] || fail "'$refused' ended with status $status, expected 2"
    [[ -s $scratch/out ]] && fail "'$refused' wrote to standard output: $(cat "$scratch/out")"
    [[ $(tail -n +2 "$scratch/err") == "$usage" ]] ||
        fail "'$refused' did not write the usage text after its message: $(cat "$scratch/err")"
done
run --bogus
[[ $(head -n 1 "$scratch/err") == "velmo: unrecognised argument '--bogus'" ]] ||
    fail "the refusal does not name the argument: $(head -n 1 "$scratch/err")"
run --help --version
[[ $(head -n 1 "$scratch/err") == 'velmo: too many arguments' ]] ||
    fail "two arguments were not refused as too many: $(head -n 1 "$scratch/err")"

after=$(cd "$scratch/work" && ls -lA --time-style=full-iso)
[[ $before == "$after" ]] || fail "the working folder changed: $after"
echo PASS
