# The bash completion offers every option that velmo --help shows, and file names where
# the program takes a file: the value of --bulletin, --output and --config (apart, after
# "=", or as the last of a cluster of short options), a bulletin for the menus and
# anything after "--".
set -u
velmo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
completion=$(cd "$(dirname "$0")/../.." && pwd)/completion/velmo.bash
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$scratch/work" "$scratch/work/sats"
touch "$scratch/work/stations.txt" "$scratch/work/sats.cfg" "$scratch/work/-odd.txt"

# The replies to the words given (the last is the word being completed), sorted, one
# a line, from a bash that has only the completion loaded.
replies() {
    (cd "$scratch/work" && bash --norc --noprofile -c '
        source "$0" || exit 1
        complete -p velmo >/dev/null || exit 1
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _velmo
        printf "%s\n" "${COMPREPLY[@]}" | sort' "$completion" "$@") ||
        fail "the completion did not load or run"
}

expect() {
    local expected=$1
    shift
    local got
    got=$(replies "$@")
    [[ $got == "$expected" ]] || fail "'$*' offers '$got', expected '$expected'"
}

# Every long option of the usage text is offered after a hyphen.
offered=$(replies velmo -)
# The options are those of the help's option rows; its prose shows a shortened one.
options=$("$velmo" --help | grep -E '^ +(-[a-zA-Z], )?--' | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[[ -n $options ]] || fail "velmo --help shows no options"
for option in $options; do
    grep -qx -- "$option" <<<"$offered" || fail "the completion does not offer $option"
done
for option in $offered; do
    grep -qx -- "$option" <<<"$options" || fail "the completion offers $option, which --help does not show"
done

all_files=$'-odd.txt\nsats\nsats.cfg\nstations.txt'
# words typed | replies
expect '--report' velmo --rep
expect $'--selected' velmo --report --sel
expect "$all_files" velmo --bulletin ''
expect 'stations.txt' velmo --list --bulletin st
expect $'sats\nsats.cfg' velmo --report --output sa
expect 'sats.cfg' velmo --report --config sats.
expect '--fetch' velmo --fe
expect $'sats\nsats.cfg' velmo --fetch --output sa
expect 'stations.txt' velmo -fo st
expect 'stations.txt' velmo -b st
expect 'stations.txt' velmo -rb st
expect 'stations.txt' velmo --bulletin = st
expect "$all_files" velmo --bulletin =
expect '--bulletin=stations.txt' velmo --bulletin=st
expect 'stations.txt' velmo st
expect '-odd.txt' velmo --report -- -o
# A value given in the cluster itself: the next word is a name or a file again.
expect 'stations.txt' velmo -bsats.cfg st
expect '' velmo --bulletin stations.txt --zz
# --format offers its words; the text of --find and the days of --max-age are free.
expect $'csv\njson\ntext' velmo --list --format ''
expect 'csv' velmo -l -F c
expect '--format=json' velmo --list --format=j
expect 'json' velmo --list --format = j
expect '' velmo --list --find ''
expect '' velmo --list -n st
expect '' velmo --report --max-age ''
expect '' velmo --report --max-age = ''
echo PASS
