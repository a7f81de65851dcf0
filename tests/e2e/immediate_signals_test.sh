# The signals whose default ends the program at once, beyond those it ends through
# its own loop (SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR, SIGSYS,
# SIGSTKFLT, SIGIO, the real-time signals and the crashes SIGABRT, SIGSEGV, SIGBUS,
# SIGILL, SIGFPE, SIGTRAP), give the terminal back first: the program still ends by
# the signal (the shell sees 128 + its number) and the terminal is usable again.
source "$(dirname "$0")/lib.sh"

# No core files, and the sanitizers' own handlers (which end with a report and
# status 1) stay out of the way of the default actions checked here.
ulimit -c 0
export ASAN_OPTIONS=$ASAN_OPTIONS:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0

for signal in ALRM PIPE XCPU VTALRM PROF PWR SYS STKFLT IO RTMIN RTMAX ABRT SEGV BUS ILL FPE TRAP; do
    number=$(kill -l "$signal")
    restart_session
    start_velmo
    pass_credits
    kill -"$signal" "$(velmo_pid)"
    expect_status $((128 + number))
    expect_terminal_usable
done
echo PASS
