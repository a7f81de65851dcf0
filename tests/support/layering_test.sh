#!/usr/bin/env bash
# The include line of the source tree holds, and the check finds a lower library that
# includes a higher one.
set -u
here=$(dirname "$0")
source_dir=${1:?usage: layering_test.sh SOURCE_DIR}
bash "$here/layering_check.sh" "$source_dir" || { echo "FAIL: the source tree breaks the include line"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for layer in platform screen channels console elements extract utilities app; do
    mkdir -p "$scratch/src/$layer"
done
printf '#include "platform/failure.h"\n#include "screen/screen.h"\n' >"$scratch/src/channels/ok.h"
bash "$here/layering_check.sh" "$scratch" >/dev/null || { echo "FAIL: a right include was refused"; exit 1; }
for wrong in 'screen:channels/line_output.h' 'console:elements/set_lines.h' \
             'extract:utilities/view_files.h' 'platform:app/main.h'; do
    layer=${wrong%%:*} included=${wrong#*:}
    printf '#include "%s"\n' "$included" >"$scratch/src/$layer/wrong.h"
    said=$(bash "$here/layering_check.sh" "$scratch") && { echo "FAIL: $layer including $included passed"; exit 1; }
    [[ $said == "src/$layer/wrong.h:1 includes $included" ]] || { echo "FAIL: the check said '$said'"; exit 1; }
    rm "$scratch/src/$layer/wrong.h"
done
echo "the include line holds"
