# bash completion for velmo: its options, and file names where it takes a file
# (the value of a file option, a bulletin for the menus, anything after --).
#
# A new option goes into one of the lists below; one whose value is neither a file nor
# free text (a number, one of a few words) gets a case of its own in _velmo.

# Options without a value.
_velmo_flags=(--report --list --fetch --selected --help --version)
# Options whose value is free text or a number, long and short: nothing is offered.
_velmo_text_options=(--find --max-age)
_velmo_short_text_options=(n m)
# Options whose value is a file name, long and short ("-" is standard input or output).
_velmo_file_options=(--bulletin --output --config)
_velmo_short_file_options=(b o c)

# Succeeds when the word is an option that wants the next word as its value:
# --bulletin, -b, or a cluster of short options ending in one (-rb).
_velmo_wants_file() {
    local word=$1 option letters index
    for option in "${_velmo_file_options[@]}"; do
        [[ $word == "$option" ]] && return 0
    done
    [[ $word == -[!-]* ]] || return 1
    letters=${word#-}
    for ((index = 0; index < ${#letters}; index++)); do
        for option in "${_velmo_short_file_options[@]}"; do
            # The first letter that takes a value takes the rest of the cluster, or
            # the next word when it is the last letter.
            [[ ${letters:index:1} == "$option" ]] && ((index == ${#letters} - 1)) && return 0
            [[ ${letters:index:1} == "$option" ]] && return 1
        done
    done
    return 1
}

# File names that begin with the text, as replies; directories get their slash.
_velmo_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_velmo() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev= before= index
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    ((COMP_CWORD > 1)) && before=${COMP_WORDS[COMP_CWORD - 2]}
    COMPREPLY=()

    # After "--" every word is a name or a file.
    for ((index = 1; index < COMP_CWORD; index++)); do
        if [[ ${COMP_WORDS[index]} == -- ]]; then
            _velmo_files "$cur"
            return 0
        fi
    done

    # --bulletin=FILE: bash splits the word at "=" (COMP_WORDBREAKS), so "=" is the
    # current word right after it and the word before the value after that.
    if [[ $cur == = ]] && _velmo_wants_file "$prev"; then
        _velmo_files ""
        return 0
    fi
    if [[ $prev == = ]] && _velmo_wants_file "$before"; then
        _velmo_files "$cur"
        return 0
    fi
    # Where "=" does not split words, the option stays in front of each reply.
    if [[ $cur == --*=* ]] && _velmo_wants_file "${cur%%=*}"; then
        _velmo_files "${cur#*=}"
        local i
        for i in "${!COMPREPLY[@]}"; do
            COMPREPLY[i]=${cur%%=*}=${COMPREPLY[i]}
        done
        return 0
    fi

    # --format takes one of its words.
    if [[ $prev == --format || $prev == -F ]]; then
        mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur")
        return 0
    fi
    if [[ $cur == --format=* ]]; then
        mapfile -t COMPREPLY < <(compgen -P --format= -W "text csv json" -- "${cur#*=}")
        return 0
    fi
    if [[ $prev == = && $before == --format ]]; then
        mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur")
        return 0
    fi
    local option
    for option in "${_velmo_text_options[@]}" "${_velmo_short_text_options[@]/#/-}"; do
        [[ $prev == "$option" || ($prev == = && $before == "$option") ]] && return 0
    done

    if _velmo_wants_file "$prev"; then
        _velmo_files "$cur"
    elif [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${_velmo_flags[*]} ${_velmo_file_options[*]} ${_velmo_text_options[*]} --format" -- "$cur")
    else
        _velmo_files "$cur"
    fi
    return 0
}
complete -F _velmo velmo
