#!/usr/bin/env bash
# Decimal numbers are read with the one reader (TextInt, TextLong, TextInts,
# TextReal of core/textnumber.h). Fails, printing each place, when a C library
# number reader (atoi, strtol, sscanf, std::stoi and their kin) appears in the
# program's sources outside the files allowed below. Comments do not count.
# Usage: check-readers.sh [source root]   (default: this repository)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The files allowed, each with why.
allowed=(
    core/textnumber.cpp    # the reader itself
    core/cpuinfo.cpp       # the kernel's cgroup cpu.max: 64-bit counts, overflow refused
    core/safesave.cpp      # the kernel's Umask line: octal
    raster/blocklimits.cpp # /proc/meminfo's "MemAvailable: N kB" line
    raster/containermemory.cpp # the kernel's cgroup limits: unsigned 64-bit, exact
)

dirs=()
for d in core raster blend formats platform project requester colour keyframes display tools playback \
         filterstack layerpanel projectfile pluginhost custompanels app plugins bench; do
    [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -gt 0 ] || { echo "no program folders under $root"; exit 1; }

# The plug-in links nothing of the program and keeps its own reader.
mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) \
                         -not -path 'plugins/quorvel/*' | sort)
[ ${#files[@]} -gt 0 ] || exit 0

awk -v allowed="${allowed[*]}" '
    BEGIN {
        n = split(allowed, a, " ")
        for (i = 1; i <= n; ++i)
            skip[a[i]] = 1
        bad = 0
    }
    FNR == 1 { comment = 0 }
    skip[FILENAME] { next }
    {
        line = $0
        # Block comments, then the rest of a line comment.
        if (comment) {
            if (!sub(/.*\*\//, "", line))
                next
            comment = 0
        }
        gsub(/\/\*[^*]*\*+([^\/*][^*]*\*+)*\//, "", line)
        if (sub(/\/\*.*/, "", line))
            comment = 1
        sub(/\/\/.*/, "", line)
        if (line ~ /(^|[^A-Za-z0-9_])(std::)?(ato(i|l|ll|f)|strto(l|ll|ul|ull|d|f|ld|imax|umax)|wcsto(l|ll|ul|ull|d|f|ld)|[vsfw]*scanf|sto(i|l|ll|ul|ull|f|d|ld))[ \t]*\(/) {
            print FILENAME ":" FNR ": reads a number with the C library; use core/textnumber.h"
            bad = 1
        }
    }
    END { exit bad }' "${files[@]}"
