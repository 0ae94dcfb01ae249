#!/usr/bin/env bash
# The program's link lays out the functions of app/main/startorder.txt first and
# together. Fails when they lie spread (the ordering was not applied) or when most of
# them are gone from the program (the list is stale: run scripts/startorder.sh).
#   scripts/check-startorder.sh <program> <order file>
set -euo pipefail
program=$1
order=$2
nm --defined-only -S --radix=d "$program" | awk -v order="$order" '
    BEGIN {
        while ((getline name < order) > 0)
            listed[name] = 1
    }
    NF == 4 && $3 ~ /^[tTwW]$/ && ($4 in listed) {
        a = $1 + 0
        e = a + $2
        if (!found[$4]++) ++present
        sum += e - a
        if (first == "" || a < first) first = a
        if (last == "" || e > last) last = e
    }
    END {
        total = length(listed)
        if (present * 2 < total) {
            printf "%d of %d listed functions in the program: run scripts/startorder.sh\n", present, total
            exit 1
        }
        span = last - first
        printf "%d of %d listed functions, %d bytes over a span of %d\n", present, total, sum, span
        if (span > sum * 1.25 + 65536) {
            print "the listed functions are not laid out together"
            exit 1
        }
    }'
