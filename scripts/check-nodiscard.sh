#!/usr/bin/env bash
# The answer of a load, a save or a setter is never dropped by accident: a
# function that a header of the program declares, whose name says it loads,
# saves, reads, writes, puts or sets, and which answers a value, carries
# [[nodiscard]], so that a caller that drops the answer gets a warning (and the
# build has none). Fails, printing each place, on such a declaration without it.
# - The names: a first word Load, Reload, Save, Sauve, Read, Write, Put or Set (the
#   word ends at a capital, a digit, an underscore or the name's end, so Ready
#   and Settings are other words), the same in lower case (load, write_png,
#   setValue), and the project's PU and pu_ operations that slide, stretch or
#   set (PUSlideLayer, pu_SetRange).
# - The answers: any type but void and a reference. A reference is a place in
#   the object (a setter that answers *this for chaining), not an outcome. A
#   type declared [[nodiscard]] itself (cLoadRefusal) needs no more.
# - A declaration counts wherever it stands: alone or in a class, with its type
#   on a line before its name, virtual, static, inline, an override, a template,
#   a definition in the header; a macro, a call inside an inline body and a
#   function pointer (no attribute can go there) do not.
# The places exempt are listed below, each with why. Comments and the insides
# of literals do not count.
# Usage: check-nodiscard.sh [source root]   (default: this repository)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root="${1:-$here/..}"
cd "$root"

# The declarations exempt: a header, a name and the type it answers (so that
# another overload is not), each with why.
allowed=(
    # A key set in the configuration in memory, which cannot fail: they answer 1
    # (the plug-ins' interface answers it on). The file is written by
    # SaveConfigPrefs, which answers.
    "app/prefs.h SavePrefString int"
    "app/configprefs.h SaveConfigPrefsString int"
    "platform/platformhooks.h SavePrefString int"
    "pluginhost/hosthooks.h SavePrefString int"
    "pluginhost/hosthooks.h SaveConfigPrefsString int"
    "tools/toolhooks.h SaveConfigPrefsString int"
    # A key's text copied into the caller's buffer, which holds the default when
    # the key is missing: they answer the length copied, which a caller that
    # reads the text needs no more than a stream's reader needs a count it
    # asked for and got.
    "app/prefs.h LoadPrefString int"
    "app/configprefs.h LoadConfigPrefsString int"
    "app/configprefs.h LoadNameConfigString int"
    "app/systemconfig.h ReadSystemConfigString int"
    "platform/platformhooks.h LoadPrefString int"
    "pluginhost/hosthooks.h LoadPrefString int"
    "pluginhost/hosthooks.h LoadConfigPrefsString int"
    "tools/toolhooks.h LoadConfigPrefsString int"
    # Setters that answer the value before (for a caller that puts it back) or
    # the state after, never a refusal.
    "formats/alphamode.h SetAlphaLoadMode eAlphaMode"
    "formats/alphamode.h SetAlphaSaveMode eAlphaMode"
    "colour/palette.h SetColorCase Pixel"
    "colour/palette.h SetPaletteColorPickerWithColor Pixel"
    "project/preservemode.h SetCurrentPreserveMode int"
    "project/videoselect.h SetCurrentVideoDevice int"
    "layerpanel/lplayout.h SetSlidersPos int"
)

dirs=()
for d in core raster blend formats platform project requester colour keyframes display tools playback \
         filterstack layerpanel projectfile pluginhost custompanels app plugins; do
    [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -gt 0 ] || { echo "no program folders under $root"; exit 1; }

mapfile -t headers < <(find "${dirs[@]}" -type f -name '*.h' | sort)
[ ${#headers[@]} -gt 0 ] || exit 0
mapfile -t sources < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# The types that carry [[nodiscard]] themselves.
types=$(awk -f "$here/cppcode.awk" -f <(cat <<'AWK'
    FNR == 1 { InComment = 0 }
    {
        rest = Code($0)
        while (match(rest, /(struct|class|union|enum)([ \t]+class)?[ \t]*\[\[[ \t]*nodiscard[^]]*\]\][ \t]*[A-Za-z_][A-Za-z0-9_]*/)) {
            t = substr(rest, RSTART, RLENGTH)
            rest = substr(rest, RSTART + RLENGTH)
            sub(/.*[^A-Za-z0-9_]/, "", t)
            print t
        }
    }
AWK
) "${sources[@]}" | sort -u | tr '\n' ' ')

awk -v allowed="$(printf '%s\n' "${allowed[@]}")" -v types="$types" -f "$here/cppcode.awk" -f <(cat <<'AWK'
    BEGIN {
        n = split(allowed, a, "\n")
        for (i = 1; i <= n; ++i) {
            if (split(a[i], f, " ") < 3)
                continue
            type = a[i]
            sub(/^[^ ]+ [^ ]+ /, "", type)
            skip[f[1], f[2], type] = 1
        }
        n = split(types, m, " ")
        for (i = 1; i <= n; ++i)
            marked[m[i]] = 1
        split("return else case throw co_return co_yield delete new goto sizeof alignof decltype typeid " \
              "noexcept static_assert using typedef operator if while for switch do catch", k, " ")
        for (i in k)
            keyword[k[i]] = 1
        bad = 0
    }
    function Say(name) {
        print FILENAME ":" FNR ": " name " answers without [[nodiscard]]"
        bad = 1
    }
    # Whether a name says it loads, saves, reads, writes, puts or sets.
    function Named(name) {
        return name ~ /^(Load|Reload|Save|Sauve|Read|Write|Put|Set|load|reload|save|sauve|read|write|put|set)([A-Z0-9_]|$)/ ||
               name ~ /^(PU|pu_)(Slide|Stretch|Set)([A-Z0-9_]|$)/
    }
    # The declaration before a name: attributes, specifiers and a type; 0 when
    # it is no declaration (a call, an expression, a macro).
    function Declared(head, name,    attributes, t) {
        nodiscard = 0
        sub(/^[ \t]*((public|private|protected)[ \t]*:)?/, "", head)
        # A template's parameters, balanced.
        while (match(head, /^[ \t]*template[ \t]*</)) {
            t = substr(head, RLENGTH + 1)
            depth = 1
            while (depth > 0 && t != "") {
                c = substr(t, 1, 1)
                t = substr(t, 2)
                if (c == "<")
                    ++depth
                else if (c == ">")
                    --depth
            }
            head = t
        }
        # Attributes and specifiers, in any order.
        for (;;) {
            if (match(head, /^[ \t]*\[\[[^]]*\]\]/)) {
                attributes = substr(head, RSTART, RLENGTH)
                if (attributes ~ /nodiscard/)
                    nodiscard = 1
                head = substr(head, RLENGTH + 1)
            } else if (match(head, /^[ \t]*(virtual|static|inline|constexpr|consteval|extern|explicit|friend)([^A-Za-z0-9_]|$)/))
                head = substr(head, RLENGTH + 1)
            else
                break
        }
        # A qualification of the name (cFoo::Load).
        while (sub(/[A-Za-z_][A-Za-z0-9_]*(<[^<>]*>)?::[ \t]*$/, "", head))
            continue
        sub(/^[ \t]+/, "", head)
        sub(/[ \t]+$/, "", head)
        if (head == "")
            return 0
        # The type: names (qualified, with template arguments), cv, * and &.
        t = head
        while (sub(/<[^<>]*>/, "", t))
            continue
        if (t !~ /^([A-Za-z_][A-Za-z0-9_]*|::|[ \t*&])+$/ || t !~ /[A-Za-z_]/)
            return 0
        split(t, words, /[^A-Za-z0-9_]+/)
        for (i in words)
            if (words[i] in keyword)
                return 0
        returned = head
        return 1
    }
    # Whether a type answers something a caller should not drop.
    # A type in one spelling: its names and marks without cv, blanks only
    # between two names (char const * -> char*).
    function Normal(type,    out, t, last) {
        out = ""
        last = ""
        while (type != "") {
            if (match(type, /^[ \t]+/)) {
                type = substr(type, RLENGTH + 1)
                continue
            }
            if (!match(type, /^[A-Za-z_][A-Za-z0-9_]*/))
                match(type, /^./)
            t = substr(type, 1, RLENGTH)
            type = substr(type, RLENGTH + 1)
            if (t == "const" || t == "volatile")
                continue
            if (t ~ /^[A-Za-z_]/ && last ~ /[A-Za-z0-9_]$/)
                out = out " "
            out = out t
            last = t
        }
        return out
    }
    # Whether a type answers something a caller should not drop (bare: the
    # type in one spelling).
    function Answers(type) {
        bare = Normal(type)
        if (bare ~ /&$/ || bare == "void")
            return 0
        plain = bare
        sub(/^(struct|class|enum|typename) /, "", plain)
        sub(/.*::/, "", plain)
        return !(plain in marked)
    }
    FNR == 1 { InComment = 0; head = ""; continuing = 0; inargs = 0 }
    {
        line = Code($0)
        # Preprocessor lines, with their continuations.
        if (continuing || line ~ /^[ \t]*#/) {
            continuing = line ~ /\\$/
            next
        }
        rest = line
        while (rest != "") {
            if (!match(rest, /[;{}()]/)) {
                head = head " " rest
                break
            }
            c = substr(rest, RSTART, 1)
            before = substr(rest, 1, RSTART - 1)
            rest = substr(rest, RSTART + 1)
            if (c == "(" && !inargs) {
                whole = head " " before
                inargs = 1
                parens = 1
                kept = ""
                if (match(whole, /[A-Za-z_][A-Za-z0-9_]*[ \t]*$/)) {
                    name = substr(whole, RSTART, RLENGTH)
                    sub(/[ \t]+$/, "", name)
                    if (Named(name) && !(name in keyword) &&
                        substr(whole, RSTART - 1, 1) !~ /[.>]/ &&
                        Declared(substr(whole, 1, RSTART - 1), name) && !nodiscard &&
                        Answers(returned) && !((FILENAME, name, bare) in skip))
                        Say(name)
                    # A GNU attribute goes on to what it is of.
                    if (name ~ /^(__attribute__|__declspec|alignas)$/)
                        kept = substr(whole, 1, RSTART - 1)
                }
                head = ""
                continue
            }
            if (inargs) {
                if (c == "(")
                    ++parens
                else if (c == ")" && --parens == 0) {
                    inargs = 0
                    head = kept
                    continue
                } else if (c != ")") {
                    # A statement's end inside arguments: a default's braces or a body.
                    if (c == ";" || c == "}")
                        inargs = 0
                }
                head = ""
                continue
            }
            head = ""
        }
    }
    END { exit bad }
AWK
) "${headers[@]}"
