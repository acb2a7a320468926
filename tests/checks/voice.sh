#!/bin/sh
# Comments, READMEs and test names give a reason from the aircraft or the code,
# never habit: no "it was so before" reasons, no texts marked as stand-ins, no
# code labelled by step numbers instead of by what it does. Each shape below has
# one letter in brackets so that this file does not match itself.
# Usage: voice.sh SOURCE_DIR
cd "$1" || exit 2
shapes='\bthe [o]riginal\b|\bas [w]ritten\)|\bas (it|the [s]ystem|the module|the hub|the fmc|the afds)( always)? (did|had)\b|\bas (it|the [s]ystem|the module|the hub|the fmc|the afds) always (has|does)\b|\b(has|have|had) [a]lways\b|\b[a]lways (did|had|has)\b|\b[o]ur own (translation|text)|project.s [o]wn|AsThe[S]ystemDoes|Has[A]lways|Always[D]id|as the [s]ystem.s own|^ *(//|#) *[S]tep [0-9a-z]+[:.]|\b[S]tep [0-9]+ of the\b'
found=$(git ls-files 2>/dev/null |
        grep -E '\.(cpp|h|md|txt|py|scn|cmake|sh)$|CMakeLists.txt$' |
        xargs grep -niE "$shapes" 2>/dev/null)
if [ -z "$(git ls-files 2>/dev/null | head -1)" ]; then
    found=$(find . -path ./build -prune -o -path './build-*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \
            -o -name '*.md' -o -name '*.txt' -o -name '*.py' -o -name '*.scn' -o -name '*.cmake' -o -name '*.sh' \) -print |
            xargs grep -niE "$shapes")
fi
if [ -n "$found" ]; then
    echo "texts that give habit as their reason or label code by step numbers:"
    echo "$found"
    exit 1
fi
echo "every text gives its own reason"
