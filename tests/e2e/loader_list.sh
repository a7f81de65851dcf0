# What the dynamic loader opens for one run: `libraries_opened PROGRAM ARGS...` runs the
# program in $scratch with no input, leaves its output in $scratch/out and $scratch/err,
# and prints the list of the libraries it opened (LD_DEBUG=libs).
libraries_opened() {
    local program=$1
    shift
    (cd "$scratch" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$scratch/ld" "$program" "$@" \
        </dev/null >"$scratch/out" 2>"$scratch/err")
    cat "$scratch"/ld.* 2>/dev/null
    rm -f "$scratch"/ld.*
}
