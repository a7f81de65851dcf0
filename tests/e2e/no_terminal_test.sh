# Started without a terminal, the program says so and fails.
set -u
velmo=$1
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$velmo" </dev/null >"$output" 2>&1
status=$?
if [[ $status == 0 ]]; then
    echo "FAIL: the program ended with status 0 without a terminal"
    exit 1
fi
if ! grep -q 'terminal' "$output"; then
    echo "FAIL: no message about the missing terminal: $(cat "$output")"
    exit 1
fi
echo PASS
