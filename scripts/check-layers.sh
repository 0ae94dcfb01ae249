#!/usr/bin/env bash
# The house is one-way (ARCHITECTURE.md): a folder includes headers of its own
# folder and of folders below it only. Prints every include of a folder above
# (file:line) and fails when there is one. tests/<folder> and bench/<folder> are
# held to the rules of <folder>; plugins/quorvel includes nothing of the
# program but the plug-in interface of pluginhost/ and core/limits.h: the bounds
# of scripts are named once with the program's others, and that header is
# constants only, so the plug-in still links nothing of the program.
#
# Each folder's face (ARCHITECTURE.md): nothing outside a folder includes its
# intern/ (the folder itself, tests/<folder> and bench/<folder> may), and no
# root header of the folder does. For the folders that have their face
# (listed in "faced"), every root header is included from outside the folder
# (scripts/header-users.sh; one that is not belongs in intern/), and the
# folder's INDEX.md names every root header, and every file and function it
# names exists.
#
# Every include counts, as the compiler finds its file (scripts/includes.sh):
# in quotes or angle brackets, relative to the including file or to the root,
# "." and ".." resolved.
# Usage: check-layers.sh [root]   (default: this repository); from any folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "${1:-$here/..}"
root=$(pwd)
includes=$(mktemp)
trap 'rm -f "$includes"' EXIT
"$here/includes.sh" "$root" > "$includes"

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

status=0
# The includes of the folders held to the order.
awk -v dirs="${dirs[*]}" 'BEGIN { n = split(dirs, d, " "); for (i = 1; i <= n; ++i) held[d[i]] = 1 }
    { split($0, p, "/"); if (p[1] in held || (p[1] "/" p[2]) in held) print }' "$includes" |
    awk -F: -v order="$order" '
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
        # path:line:target; paths hold no ":".
        path = $1
        line = $2
        target = $3
        split(path, p, "/")
        from = (p[1] == "tests" || p[1] == "bench" || p[1] == "plugins") ? p[2] : p[1]
        split(target, t, "/")
        if (t[1] == "tests" || t[1] == "bench")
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
    END { exit bad }' || status=1

# The folders whose root is their face: public headers and INDEX.md.
faced="core formats project"

awk -F: '
    BEGIN { bad = 0 }
    $3 ~ /^[^\/]+\/intern\// {
        path = $1
        line = $2
        target = $3
        split(target, t, "/")
        owner = t[1]
        n = split(path, p, "/")
        from = (p[1] == "tests" || p[1] == "bench") ? p[2] : p[1]
        if (from != owner) {
            print path ":" line ": includes \"" target "\", inside " owner "/"
            bad = 1
        } else if (p[1] == owner && n == 2 && path ~ /\.h$/) {
            print path ":" line ": a root header of " owner "/ includes \"" target "\" of its intern/"
            bad = 1
        }
    }
    END { exit bad }' "$includes" || status=1

for folder in $faced; do
    users=$("$here/header-users.sh" "$folder" "$root")
    while IFS= read -r entry; do
        case $entry in
        *" inner") echo "${entry%%:*}: no other folder includes it: it belongs in $folder/intern/"; status=1 ;;
        esac
    done <<<"$users"

    index=$folder/INDEX.md
    if [ ! -f "$index" ]; then
        echo "$index: missing"
        status=1
        continue
    fi
    for header in "$folder"/*.h; do
        grep -qF "\`${header#"$folder"/}\`" "$index" || { echo "$index: does not name $header"; status=1; }
    done
    # `file` and `file:Function` (a path from the folder, or from the top with a folder's name first).
    while IFS= read -r ref; do
        file=${ref%%:*}
        name=${ref#"$file"}
        name=${name#:}
        top=${file%%/*}
        if [ "$top" != "$file" ] && [ "$top" != intern ] && [ -d "$top" ]; then
            path=$file
        else
            path=$folder/$file
        fi
        if [ ! -f "$path" ]; then
            echo "$index: names $file, which $path is not"
            status=1
        elif [ -n "$name" ]; then
            # Each part of a qualified name (class or namespace, then member).
            for part in ${name//::/ }; do
                if ! grep -qw -- "$part" "$path"; then
                    echo "$index: names $name, which $path does not hold"
                    status=1
                    break
                fi
            done
        fi
    done < <(grep -oE '`[A-Za-z0-9_/.]+\.(h|cpp)(:[A-Za-z_~][A-Za-z0-9_:~]*)?`' "$index" | tr -d '`' | sort -u)
done

exit $status
