#!/usr/bin/env bash
# The house is one-way (ARCHITECTURE.md): a folder includes headers of its own
# folder and of folders below it only. Prints every include of a folder above
# (file:line) and fails when there is one. tests/<folder> and bench/<folder> are
# held to the rules of <folder>; plugins/quorvel includes nothing of the
# program but the plug-in interface of pluginhost/ and core/limits.h: the bounds
# of scripts are named once with the program's others, and that header is
# constants only, so the plug-in still links nothing of the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# The order of the house, lowest first; folders joined by "+" are one level.
order="core raster+blend formats platform project requester colour keyframes display tools
       playback filterstack layerpanel projectfile pluginhost custompanels app"

dirs=()
for level in $order; do
    for folder in ${level//+/ }; do
        for top in "$folder" "tests/$folder" "bench/$folder"; do
            [ -d "$top" ] && dirs+=("$top")
        done
    done
done
[ -d plugins/quorvel ] && dirs+=(plugins/quorvel)

grep -rnE --include='*.h' --include='*.cpp' --include='*.c' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    "${dirs[@]}" |
    awk -v order="$order" '
    BEGIN {
        n = split(order, levels, /[[:space:]]+/)
        for (i = 1; i <= n; ++i) {
            m = split(levels[i], names, "+")
            for (j = 1; j <= m; ++j)
                rank[names[j]] = i
        }
        bad = 0
    }
    {
        # path:line:text; paths hold no ":".
        first = index($0, ":")
        path = substr($0, 1, first - 1)
        rest = substr($0, first + 1)
        second = index(rest, ":")
        line = substr(rest, 1, second - 1)
        text = substr(rest, second + 1)

        split(path, p, "/")
        from = (p[1] == "tests" || p[1] == "bench" || p[1] == "plugins") ? p[2] : p[1]

        if (!match(text, /"[^"]+"/))
            next
        target = substr(text, RSTART + 1, RLENGTH - 2)
        split(target, t, "/")
        if (t[1] == "tests" || t[1] == "bench" || t[1] == "..")
            to = t[2]
        else
            to = t[1]
        if (!(to in rank))
            next

        if (from == "quorvel") {
            if (to != "pluginhost" && target != "core/limits.h") {
                print path ":" line ": the plug-in includes \"" target "\" of the program"
                bad = 1
            }
        } else if (rank[to] > rank[from]) {
            print path ":" line ": " from " includes \"" target "\" of " to ", which lies above it"
            bad = 1
        }
    }
    END { exit bad }'
