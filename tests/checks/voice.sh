#!/bin/sh
# The tree speaks as the system's own developer: no text gives "as it always did"
# or "as written" as a reason, marks a text as a replacement, compares with an
# original, or labels code by step numbers instead of naming what it does.
# Usage: voice.sh SOURCE_DIR
cd "$1" || exit 2
shapes='\bthe original\b|\bas written\)|\bas (it|the system|the module|the hub|the fmc|the afds)( always)? (did|had)\b|\bas (it|the system|the module|the hub|the fmc|the afds) always (has|does)\b|\b(has|have|had) always\b|\balways (did|had|has)\b|\bour own (translation|text)|project.s own|AsTheSystemDoes|HasAlways|AlwaysDid|as the system.s own|^ *(//|#) *Step [0-9a-z]+[:.]|\bStep [0-9]+ of the\b'
found=$(git ls-files 2>/dev/null | grep -v '^tests/checks/voice.sh$' |
        grep -E '\.(cpp|h|md|txt|py|scn|cmake|sh)$|CMakeLists.txt$' |
        xargs grep -niE "$shapes" 2>/dev/null)
if [ -z "$(git ls-files 2>/dev/null | head -1)" ]; then
    found=$(find . -path ./build -prune -o -path './build-*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \
            -o -name '*.md' -o -name '*.txt' -o -name '*.py' -o -name '*.scn' -o -name '*.cmake' -o -name '*.sh' \) -print |
            grep -v '/tests/checks/voice.sh$' | xargs grep -niE "$shapes")
fi
if [ -n "$found" ]; then
    echo "texts in another voice than the system's own:"
    echo "$found"
    exit 1
fi
echo "the tree speaks in the system's own voice"
