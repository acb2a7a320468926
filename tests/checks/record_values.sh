#!/bin/sh
# Every record value and unit factor has one home: the values beside their record
# in gaugekit/records/ (the FMC's own records in fmc/records/), the factors in
# gaugekit/units.h. This check fails on a copy
# elsewhere in the system's code: a local constant named as a record's value, a mode,
# state or failure value written as a bare number, a local mode, state or failure
# constant not listed as a unit's own, a unit factor defined again, or a bus-powered
# test of its own.
# Usage: record_values.sh SOURCE_DIR
cd "$1" || exit 2
folders="afds at configmanager fmc gaugekit language panelinterface panels systems"
records="gaugekit/records/*.h fmc/records/*.h"
sources=$(find $folders -name '*.cpp' -o -name '*.h' | grep -vE '^(gaugekit|fmc)/records/' | grep -v '^gaugekit/units.h$' | sort)
# The gauge modules' code, where the record values are compared and written.
gauge_sources=$(echo "$sources" | grep -E '^(afds|at|fmc|gaugekit|panelinterface|panels|systems)/' | grep -v '/tests/')
failed=0

report() {
    echo "$1"
    failed=1
}

# Local integer constants named as a record's value (kName for NAME or for kName).
copies=$( (cat $records | grep -oE '\b[A-Z][A-Z0-9_]+ *= *-?[0-9]' | sed -E 's/ *=.*//'
           cat $records | grep -oE 'constexpr +[a-z0-9_]+ +k[A-Za-z0-9]+ *=' | sed -E 's/.* (k[A-Za-z0-9]+) *=/\1/'
           echo "--"
           grep -nE 'constexpr +(int|int8_t|int16_t|int32_t|uint8_t|uint16_t|uint32_t) +k[A-Za-z0-9]+ *= *-?[0-9]+ *;' $sources) |
    awk 'function snake(name,    out, i, c, prev) {
             out = ""; prev = ""
             for (i = 2; i <= length(name); i++) {
                 c = substr(name, i, 1)
                 if (c ~ /[A-Z]/ && prev ~ /[a-z0-9]/) out = out "_"
                 out = out toupper(c); prev = c
             }
             return out
         }
         /^--$/ { listing = 1; next }
         !listing { names[$0] = 1; next }
         { match($0, /constexpr +[a-z0-9_]+ +k[A-Za-z0-9]+/); decl = substr($0, RSTART, RLENGTH)
           sub(/.* /, "", decl)
           if ((decl in names) || (snake(decl) in names)) print }')
[ -n "$copies" ] && report "record values defined again outside the records:
$copies"

# Record fields that carry a mode, state, failure, fault, status or selector value
# (named so in the records), and locals named for a failure or fault: compared
# with or set to a bare number other than 0 outside the records, where the value's
# name belongs.
fields=$(cat $records | grep -oE '^ +(int32_t|int16_t|int8_t|uint32_t|uint16_t|uint8_t) +[a-z][A-Za-z0-9]*(Failure|Mode|State|Status|Selector|Fault)(Active|Armed)?\b' |
         awk '{print $2}' | sort -u | paste -sd'|' -)
bare=' *(==|!=|>=|<=|<|>|=) *-?[1-9][0-9]*\b'
copies=$(grep -nE "(->|\.)($fields)(\[[^]]*\])?$bare|\b([a-z][A-Za-z0-9]*)?([Ff]ailure|[Ff]ault)\b$bare" $gauge_sources)
[ -n "$copies" ] && report "record values written as bare numbers (use their names beside the record):
$copies"

# Local constants named for a mode, state, status or failure: each is a value no
# record carries, listed with its reason in record_values_internal.txt.
internal=$(grep -v '^#' tests/checks/record_values_internal.txt | awk '{print $1 ":" $2}')
copies=$(grep -nE 'constexpr +(int|int8_t|int16_t|int32_t|uint8_t|uint16_t|uint32_t) +k[A-Za-z0-9]*(Failure|Failed|State|Mode|Status)[A-Za-z0-9]* *=' $gauge_sources |
    while IFS= read -r line; do
        name=$(echo "$line" | sed -E 's/.*constexpr +[a-z0-9_]+ +(k[A-Za-z0-9]+).*/\1/')
        echo "$internal" | grep -qx "${line%%:*}:$name" || echo "$line"
    done)
[ -n "$copies" ] && report "local mode, state or failure constants (name the record's value, or list a unit's own in record_values_internal.txt):
$copies"

# Unit factors defined outside gaugekit/units.h.
units='kPi|kTwoPi|kRadiansPerDegree|kDegreesPerRadian|kDegPerRad|kRadPerDeg|kMetresPerFoot|kFeetPerMetre|kFeetPerMetreAltitude|kFeetPerMetreRadio|kMetresPerNm|kFeetPerNm|kMinutesPerDegree|kNmPerDegreeOfArc'
copies=$(grep -nE "constexpr +(double|float) +($units) *=" $sources)
[ -n "$copies" ] && report "unit factors defined again outside gaugekit/units.h:
$copies"

# The bus states: BusPowered beside BusState is the one test of a powered bus.
copies=$(grep -nE 'constexpr +[a-z0-9_]+ +k(Bus)?Powered *=|bool +(Bus)?Powered *\( *int32_t' $sources)
[ -n "$copies" ] && report "bus-powered tests of their own (use BusPowered):
$copies"

[ $failed -eq 0 ] && echo "record values and unit factors: one home each"
exit $failed
