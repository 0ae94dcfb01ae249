#!/usr/bin/env bash
# header-users.sh <folder>: for each header of <folder> (its root and intern/;
# not its other subfolders),
# the places outside the folder that include it: other folders, their tests/
# and bench/ folders, tests/support, fuzz. The folder itself, tests/<folder> and
# bench/<folder> are not listed. A root header that nothing outside includes,
# and that no root header of the folder includes, is marked "inner": it belongs
# in <folder>/intern/ (ARCHITECTURE.md, "Each folder's face"). Every include
# counts, as the compiler finds its file (scripts/includes.sh).
# Usage: header-users.sh <folder> [root]   (default: this repository)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
folder=${1:?usage: header-users.sh <folder> [root]}
cd "${2:-$here/..}"
[ -d "$folder" ] || { echo "no folder $folder" >&2; exit 2; }

{
    # The headers of the folder, one "H path" line each.
    { find "$folder" -maxdepth 1 -name '*.h'
      if [ -d "$folder/intern" ]; then find "$folder/intern" -maxdepth 1 -name '*.h'; fi; } | sort | sed 's/^/H /'
    "$here/includes.sh" . | sed 's/^/I /'
} | awk -v folder="$folder" '
    $1 == "H" { header[$2] = 1; order[++n] = $2; next }
    {
        split(substr($0, 3), f, ":")
        path = f[1]
        target = f[3]
        if (!(target in header))
            next
        split(path, p, "/")
        if (p[1] == "tests" || p[1] == "bench")
            group = (p[3] == "") ? p[1] : p[1] "/" p[2]
        else if (p[1] == "plugins")
            group = p[1] "/" p[2]
        else
            group = p[1]
        if (group == folder || group == "tests/" folder || group == "bench/" folder) {
            # A root header of the folder that includes another keeps it public.
            if (path ~ "^" folder "/[^/]+\\.h$")
                inroot[target] = inroot[target] " " path
            next
        }
        if (!((target, group) in seen)) {
            seen[target, group] = 1
            users[target] = users[target] " " group
        }
    }
    END {
        # A header a public root header includes is public too.
        for (changed = 1; changed; ) {
            changed = 0
            for (i = 1; i <= n; ++i) {
                h = order[i]
                if (h in public)
                    continue
                if (users[h] != "") { public[h] = 1; changed = 1; continue }
                m = split(inroot[h], by, " ")
                for (j = 1; j <= m; ++j)
                    if (by[j] in public) { public[h] = 1; changed = 1; break }
            }
        }
        for (i = 1; i <= n; ++i) {
            h = order[i]
            intern = (h ~ "^" folder "/intern/")
            if (users[h] != "")
                printf "%s:%s\n", h, users[h]
            else if (h in public)
                printf "%s: (through a public header)\n", h
            else if (intern)
                printf "%s: -\n", h
            else
                printf "%s: - inner\n", h
        }
    }'
