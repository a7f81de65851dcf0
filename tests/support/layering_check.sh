#!/usr/bin/env bash
# Each library under src/ includes only the libraries below it in the line
#   platform < screen < channels < console < elements < extract, utilities < app
# (extract and utilities stand side by side and include neither each other).
# Prints every include against the line and fails when there is one.
set -u
source_dir=${1:?usage: layering_check.sh SOURCE_DIR}
declare -A rank=([platform]=0 [screen]=1 [channels]=2 [console]=3 [elements]=4
                 [extract]=5 [utilities]=5 [app]=6)
wrong=0
for dir in "$source_dir"/src/*/; do
    layer=$(basename "$dir")
    [[ -n ${rank[$layer]+set} ]] || { echo "src/$layer stands nowhere in the line"; wrong=1; continue; }
    while IFS=: read -r file line included; do
        other=${included%%/*}
        [[ -n ${rank[$other]+set} ]] || continue
        if [[ $other != "$layer" ]] && ((rank[$other] >= rank[$layer])); then
            echo "${file#"$source_dir"/}:$line includes $included"
            wrong=1
        fi
    done < <(grep -nHoE '^#include "[a-z_]+/[a-z_0-9]+\.h"' -r "$dir" |
             sed -E 's/:#include "/:/; s/"$//')
done
exit $wrong
