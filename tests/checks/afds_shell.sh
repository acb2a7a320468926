#!/bin/sh
# The aircraft systems (systems/) and the autopilot (afds/) share BQ52Afds through
# its shell, afds/module/: the systems include nothing else of afds/.
# Usage: afds_shell.sh SOURCE_DIR
cd "$1" || exit 2
includes=$(find systems -name '*.cpp' -o -name '*.h' | grep -v '^systems/tests/' | sort |
           xargs grep -nE '#include +"afds/' | grep -vE '#include +"afds/module/')
if [ -n "$includes" ]; then
    echo "systems/ includes afds/ past its shell afds/module/:"
    echo "$includes"
    exit 1
fi
echo "systems/ meets afds/ only through afds/module/"
