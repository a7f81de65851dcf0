# The progress line of velmo --report: on a terminal (a pty made by script) a run of
# more than half a second shows "N sets written, P% of the bulletin read" and erases
# it at its end; with standard error on a pipe or a file nothing of it is written.
# The clock runs fifty times fast (libfaketime), so the run need not be long.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/demo.sh"
if ! command -v script >/dev/null 2>&1; then
    echo "SKIP: script is not installed"
    exit $E2E_SKIP
fi
scratch=$E2E_DIR
velmo=$VELMO_BIN
filler_sets 20000 >"$scratch/big.txt"
fast="env LD_PRELOAD=$E2E_FAKETIME_LIB FAKETIME=+0x50"

# On a pty: the typescript holds what the terminal was sent.
(cd "$scratch" && script -qec "$fast $(printf %q "$velmo") --report --bulletin big.txt --output out.txt" \
    "$scratch/typescript" </dev/null >/dev/null) || fail "the run on a pty failed"
shown=$(sed -e '1{/^Script started/d}' -e '${/^Script done/d}' "$scratch/typescript")
grep -q $'\rvelmo: [0-9]* sets written, [0-9]*% of the bulletin read' <<<"$shown" ||
    fail "no progress line on the terminal: $(head -c 300 <<<"$shown" | cat -A)"
# The last thing written erases the line: blanks over it and the cursor at its start.
[[ $(tr -d '\n' <<<"$shown") =~ $'\r'\ +$'\r'$ ]] || fail "the line was not erased: $(tail -c 120 <<<"$shown" | cat -A)"
[[ $(grep -c '^Satellite Name: *FILLER' "$scratch/out.txt") == 20000 ]] || fail "the report file is not whole"

# Standard output on a pty too, standard error in a file: the report is untouched.
(cd "$scratch" && script -qec "$fast $(printf %q "$velmo") --report --bulletin big.txt 2>err.txt >stdout.txt" \
    /dev/null </dev/null >/dev/null) || fail "the run with standard error in a file failed"
[[ -s $scratch/err.txt ]] && fail "the progress line went to a file: $(head -c 200 "$scratch/err.txt" | cat -A)"
grep -q 'sets written' "$scratch/stdout.txt" && fail "the progress line reached standard output"

# On a pipe.
(cd "$scratch" && $fast "$velmo" --report --bulletin big.txt --output pipe.txt 2>&1 </dev/null | cat >"$scratch/piped")
[[ -s $scratch/piped ]] && fail "the progress line went into a pipe: $(head -c 200 "$scratch/piped" | cat -A)"
cmp -s "$scratch/out.txt" "$scratch/pipe.txt" || fail "the two runs wrote other reports"
echo PASS
