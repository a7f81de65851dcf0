# --help and --version answer on standard output with status 0 (status 1 when that
# output cannot be written), by their letters and their abbreviations too, and
# arguments that ask for nothing the program does are refused with one line of
# reason and a hint to --help on standard error and status 2; none of them needs a
# terminal, reads the configuration or writes a file.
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
for option in '-V, --version' '-r, --report' '-l, --list' '-s, --selected' '-b, --bulletin' \
    '-o, --output' '-c, --config'; do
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

# The letters and a shortened long option answer as the whole options do.
for same in -h --he; do
    run "$same"
    [[ $status == 0 && $(cat "$scratch/out") == "$usage" ]] || fail "'$same' did not show the usage"
done
for same in -V --vers; do
    run "$same"
    [[ $status == 0 && $(head -n 1 "$scratch/out") == 'velmo 1.0' ]] || fail "'$same' printed '$(cat "$scratch/out")'"
done

# A text that cannot be written is a failure, told in the host's words.
for answer in --help --version; do
    (cd "$scratch/work" && "$velmo" "$answer" </dev/null >/dev/full 2>"$scratch/err")
    status=$?
    [[ $status == 1 ]] || fail "$answer to /dev/full ended with status $status"
    [[ $(cat "$scratch/err") == 'velmo: standard output: No space left on device' ]] ||
        fail "$answer to /dev/full said '$(cat "$scratch/err")'"
done

for refused in --bogus -x '' '--help --version' 'a.txt b.txt' '--list --format xml' \
    '--report --list' '--bulletin x.txt' '--report --output' '-rl' '--report=x' \
    '--report --format csv' '--list --max-age soon' '--find iss'; do
    # shellcheck disable=SC2086 # the cases with blanks are several arguments on purpose
    if [[ $refused == *' '* ]]; then run $refused; else run "$refused"; fi
    [[ $status == 2 ]] || fail "'$refused' ended with status $status, expected 2"
    [[ -s $scratch/out ]] && fail "'$refused' wrote to standard output: $(cat "$scratch/out")"
    [[ $(wc -l <"$scratch/err") == 2 && $(head -n 1 "$scratch/err") == 'velmo: '* &&
        $(tail -n 1 "$scratch/err") == "Try 'velmo --help' for more information." ]] ||
        fail "'$refused' did not write one line and the hint: $(cat "$scratch/err")"
done
expect_refusal() {
    run "${@:2}"
    [[ $(head -n 1 "$scratch/err") == "$1" ]] || fail "'${*:2}' was refused as '$(head -n 1 "$scratch/err")'"
}
expect_refusal "velmo: unrecognized option '--bogus'" --bogus
expect_refusal "velmo: invalid option -- 'x'" -x
expect_refusal "velmo: option '--output' requires an argument" --report --output
expect_refusal "velmo: option requires an argument -- 'o'" -r -o
expect_refusal 'velmo: too many arguments' --help --version

after=$(cd "$scratch/work" && ls -lA --time-style=full-iso)
[[ $before == "$after" ]] || fail "the working folder changed: $after"
echo PASS
