#!/usr/bin/env bash
# A stand-in (a file holding the comment "// Stand-in:") goes when the real
# thing is built (ARCHITECTURE.md). Fails, printing both places, when a function
# or class that a stand-in file declares at namespace scope is also defined in
# another file of the program, under the same qualified name. The stand-in's
# own header or source of the same stem does not count.
# Usage: check-standins.sh [source root]   (default: this repository)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

dirs=()
for d in core raster blend formats platform project requester colour keyframes display tools playback \
         filterstack layerpanel projectfile pluginhost custompanels app plugins; do
    [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -gt 0 ] || { echo "no program folders under $root"; exit 1; }

mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sort)
mapfile -t standins < <(grep -l -- '// Stand-in:' "${files[@]}" /dev/null || true)
[ ${#standins[@]} -gt 0 ] || exit 0

# Prints "kind qualified-name path:line" for every function and class that a
# file declares ("decl") or defines ("def") at namespace scope. Comments,
# literals and preprocessor lines are dropped; names in an unnamed namespace or
# declared static are local to their file and left out.
scan() {
    awk '
    function flush_statement(end,    head, name, k, qual) {
        head = stmt
        stmt = ""
        gsub(/[[:space:]]+/, " ", head)
        sub(/^ /, "", head)
        if (head == "" || local_depth() > 0)
            return
        if (head ~ /^(typedef|using|friend|static_assert|return)[ (]/ || head ~ /^static /)
            return
        if (head ~ /^template ?</) {
            # drop the template parameter list
            k = 0
            for (i = 1; i <= length(head); ++i) {
                c = substr(head, i, 1)
                if (c == "<") ++k
                else if (c == ">" && --k == 0) { head = substr(head, i + 1); break }
            }
            sub(/^ /, "", head)
        }
        if (match(head, /^((inline|constexpr|extern|explicit) )*(class|struct|union|enum( class| struct)?) [A-Za-z_][A-Za-z_0-9:]*/)) {
            if (end != "{" && head !~ /^[^(]*(class|struct|union|enum)[^(]*:/)
                return # a forward declaration
            name = substr(head, RSTART, RLENGTH)
            sub(/.* /, "", name)
            report("def", name)
            return
        }
        if (index(head, "(") == 0 || index(head, "=") && index(head, "=") < index(head, "("))
            return
        name = substr(head, 1, index(head, "(") - 1)
        sub(/ +$/, "", name)
        if (!match(name, /[A-Za-z_~][A-Za-z_0-9:~]*$/))
            return
        name = substr(name, RSTART, RLENGTH)
        if (name ~ /(^|::)operator/ || name ~ /^(if|for|while|switch|sizeof|decltype|alignas|__attribute__)$/)
            return
        report(end == "{" ? "def" : "decl", name)
    }
    function local_depth(    i) {
        for (i = 1; i <= top; ++i)
            if (kinds[i] != "ns")
                return 1
        return 0
    }
    function report(kind, name,    i, qual) {
        qual = ""
        for (i = 1; i <= top; ++i) {
            if (names[i] == "(anonymous)")
                return
            qual = qual names[i] "::"
        }
        sub(/^::/, "", name)
        print kind " " qual name " " FILENAME ":" line
    }
    FNR == 1 { top = 0; stmt = ""; incomment = 0; inpre = 0 }
    {
        text = $0
        if (inpre) { inpre = (text ~ /\\$/); next }
        if (!incomment && text ~ /^[[:space:]]*#/) { inpre = (text ~ /\\$/); next }
        out = ""
        i = 1
        n = length(text)
        while (i <= n) {
            c = substr(text, i, 1)
            if (incomment) {
                if (substr(text, i, 2) == "*/") { incomment = 0; i += 2 } else ++i
                continue
            }
            two = substr(text, i, 2)
            if (two == "//") break
            if (two == "/*") { incomment = 1; i += 2; continue }
            if (c == "\"" || c == sq) {
                q = c
                for (++i; i <= n; ++i) {
                    d = substr(text, i, 1)
                    if (d == "\\") { ++i; continue }
                    if (d == q) break
                }
                out = out q q
                ++i
                continue
            }
            out = out c
            ++i
        }
        n = length(out)
        for (i = 1; i <= n; ++i) {
            c = substr(out, i, 1)
            if (stmt ~ /^[[:space:]]*$/ && c !~ /[[:space:]{};]/)
                line = FNR
            if (c == "{") {
                h = stmt
                gsub(/[[:space:]]+/, " ", h)
                sub(/^ /, "", h); sub(/ $/, "", h)
                if (local_depth() == 0 && (h ~ /^(inline )?namespace( [A-Za-z_][A-Za-z_0-9:]*)?$/ || h ~ /^extern ""$/)) {
                    nm = h
                    sub(/^(inline )?namespace ?/, "", nm)
                    if (h ~ /^extern/) nm = ""
                    else if (nm == "") nm = "(anonymous)"
                    stmt = ""
                    ++top; kinds[top] = "ns"; names[top] = nm
                    continue
                }
                flush_statement("{")
                ++top; kinds[top] = "blk"; names[top] = ""
            } else if (c == "}") {
                if (top > 0) --top
                stmt = ""
            } else if (c == ";") {
                flush_statement(";")
            } else {
                stmt = stmt c
            }
        }
        stmt = stmt " "
    }
    ' sq="'" "$@"
}

# Stand-in names against the definitions of every other file, a file's own
# header or source (same stem) aside.
{
    scan "${standins[@]}" | sed 's/^/S /'
    scan "${files[@]}" | grep '^def ' | sed 's/^/D /'
} | awk '
    function stem(place) { sub(/:[0-9]+$/, "", place); sub(/\.[^.\/]*$/, "", place); return place }
    $1 == "S" { if (!(($3, stem($4)) in own)) { own[$3, stem($4)] = 1; where[$3] = where[$3] " " $4 }; next }
    $1 == "D" && ($3 in where) {
        n = split(where[$3], places, " ")
        for (i = 1; i <= n; ++i)
            if (stem(places[i]) != stem($4)) {
                print places[i] ": the stand-in " $3 " is also defined at " $4
                bad = 1
            }
    }
    END { exit bad }'
