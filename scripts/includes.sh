#!/usr/bin/env bash
# includes.sh [root]: every include of a file of the tree, one "path:line:target"
# line each, target being the file of the tree the compiler takes, as a path
# from the root: an include in quotes is looked for beside the including file
# first, then from the root; one in angle brackets from the root (the build puts
# the root on the include path, cmake/Velmora.cmake). "." and ".." are resolved
# whatever the spelling ("../formats/x.h", "intern/../../app/x.h"). Includes
# of no file of the tree (the system's, the libraries') are left out. Used by
# check-layers.sh and header-users.sh; works from any folder.
set -euo pipefail
root="${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
cd "$root"

tops=()
for d in */; do
    d=${d%/}
    case $d in build*|resources) continue ;; esac
    tops+=("$d")
done
[ ${#tops[@]} -gt 0 ] || exit 0

{
    find "${tops[@]}" -type f | sed 's/^/F /'
    { grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' --include='*.inc' \
          '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${tops[@]}" || true; } | sed 's/^/I /'
} | awk '
    # The path with "." and ".." resolved; "" when it leaves the root.
    function Normal(path,    n, part, out, depth, i) {
        n = split(path, part, "/")
        depth = 0
        for (i = 1; i <= n; ++i) {
            if (part[i] == "" || part[i] == ".")
                continue
            if (part[i] == "..") {
                if (depth == 0)
                    return ""
                --depth
            } else
                out[++depth] = part[i]
        }
        path = ""
        for (i = 1; i <= depth; ++i)
            path = path (i > 1 ? "/" : "") out[i]
        return path
    }
    $1 == "F" { tree[substr($0, 3)] = 1; next }
    {
        # path:line:text; paths hold no ":".
        entry = substr($0, 3)
        first = index(entry, ":")
        path = substr(entry, 1, first - 1)
        rest = substr(entry, first + 1)
        second = index(rest, ":")
        line = substr(rest, 1, second - 1)
        text = substr(rest, second + 1)
        if (!match(text, /include[[:space:]]*("[^"]+"|<[^>]+>)/))
            next
        named = substr(text, RSTART, RLENGTH)
        sub(/^include[[:space:]]*/, "", named)
        quoted = substr(named, 1, 1) == "\""
        named = substr(named, 2, length(named) - 2)
        target = ""
        if (quoted) {
            folder = path
            sub(/\/[^\/]*$/, "", folder)
            beside = Normal(folder "/" named)
            if (beside in tree)
                target = beside
        }
        if (target == "") {
            fromroot = Normal(named)
            if (fromroot in tree)
                target = fromroot
        }
        if (target != "")
            print path ":" line ":" target
    }'
