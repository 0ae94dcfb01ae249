#!/usr/bin/env bash
# Every bound is named once, in core/limits.h (nLimits), and code takes it from
# there. Fails, printing each place, when the program's sources (outside the
# header and the places allowed below) hold a bound of the header again:
# - a bound's name defined again (a constant or an enumerator of that name);
# - a constant whose name holds every word of a bound's name, of its value
#   (kMostPaletteColours = 1024);
# - a literal of a bound's value standing as a bound: the whole operand of a
#   comparison (n > 32767, 1024 <= n), the whole argument of min, max or clamp
#   (std::min(n, 1024)) or the whole size or index of an array (text[2047]), on
#   a line that names what the bound counts: a word of the bound's name (the
#   palette of kPaletteColours, the width or height of a side) is a word of a
#   name on the line. Bytes and characters are units, not what is counted,
#   and "most" and "least" say which end a bound is.
# A literal is read whatever its spelling: decimal, hexadecimal, octal or
# binary, with digit separators and suffixes, real or with an exponent, or one
# literal shifted by another (1 << 20). Values below 100, and 255, 256, 65535
# and 65536 (the ranges of 8 and 16 bits), are too common to be told from a
# bound and are not looked for. Comments and literal texts do not count.
# Usage: check-bounds.sh [source root]   (default: this repository)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root="${1:-$here/..}"
cd "$root"
header=core/limits.h
[ -f "$header" ] || { echo "no $header under $root"; exit 1; }

# The literals allowed: a file and a value, each with why.
allowed=(
    "colour/quantize.cpp 1024"   # the automatic precision: 6 bits up to 1024 colours
    "colour/refpalette.cpp 1024" # the red after the four default palettes of 256
    "formats/thumbnail.cpp 1024" # an ILBM preview's "CMAP" of at most 1024 bytes
    "formats/jpegfile.cpp 67108864" # libjpeg's least memory (64 << 20 bytes), not a text's pixels
)

dirs=()
for d in core raster blend formats platform project requester colour keyframes display tools playback \
         filterstack layerpanel projectfile pluginhost custompanels app plugins; do
    [ -d "$d" ] && dirs+=("$d")
done
mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) \
                         -not -path "$header" | sort)

awk -v header="$header" -v allowed="$(printf '%s\n' "${allowed[@]}")" -f "$here/cppcode.awk" -f <(cat <<'AWK'
    BEGIN {
        number = "(0[xX][0-9A-Fa-f']+|0[bB][01']+|([0-9][0-9']*\\.?[0-9']*|\\.[0-9][0-9']*)([eE][-+]?[0-9]+)?)[uUlLfF]*"
        n = split(allowed, a, "\n")
        for (i = 1; i <= n; ++i) {
            split(a[i], f, " ")
            skip[f[1], f[2] + 0] = 1
        }
        bad = 0
    }

    # --- the value of a literal and of the header's constant expressions

    function Literal(t,    digits, base, v, i) {
        gsub(/'/, "", t)
        if (t ~ /^0[xX]/)
            base = 16
        else if (t ~ /^0[bB]/)
            base = 2
        else if (t ~ /^0[0-7]+[uUlL]*$/)
            base = 8
        else {
            sub(/[uUlLfF]+$/, "", t)
            return t + 0
        }
        digits = tolower(substr(t, base == 8 ? 2 : 3))
        sub(/[ul]+$/, "", digits)
        v = 0
        for (i = 1; i <= length(digits); ++i)
            v = v * base + index("0123456789abcdef", substr(digits, i, 1)) - 1
        return v
    }
    # The tokens of an expression in tok[1..ntok]; false for a character no
    # expression of the header holds.
    function Tokens(s) {
        ntok = 0
        split("", tok)
        while (s != "") {
            if (match(s, /^[ \t]+/)) {
                s = substr(s, RLENGTH + 1)
                continue
            }
            if (!match(s, "^" number) && !match(s, /^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*/) &&
                !match(s, /^(<<|>>|[-+*\/()])/))
                return 0
            tok[++ntok] = substr(s, 1, RLENGTH)
            s = substr(s, RLENGTH + 1)
        }
        at = 1
        return 1
    }
    # shift: sum (<< sum)*; sum: product (+ product)*; product: unary (* unary)*;
    # unary: - unary | literal | bound | type(shift) | (shift).
    function Unary(    t, v) {
        t = tok[at++]
        if (t == "(") {
            v = Shift()
            if (tok[at++] != ")")
                unread = 1
            return v
        }
        if (t == "-")
            return -Unary()
        if (t ~ /^[0-9.]/)
            return Literal(t)
        if (tok[at] == "(") {
            ++at
            v = Shift()
            if (tok[at++] != ")")
                unread = 1
            return t ~ /(double|float)$/ ? v : int(v)
        }
        sub(/^nLimits::/, "", t)
        if (t in value)
            return value[t]
        unread = 1
        return 0
    }
    function Product(    v, op) {
        v = Unary()
        while (tok[at] == "*" || tok[at] == "/") {
            op = tok[at++]
            v = op == "*" ? v * Unary() : v / Unary()
        }
        return v
    }
    function Sum(    v, op) {
        v = Product()
        while (tok[at] == "+" || tok[at] == "-") {
            op = tok[at++]
            v = op == "+" ? v + Product() : v - Product()
        }
        return v
    }
    function Shift(    v, op, r) {
        v = Sum()
        while (tok[at] == "<<" || tok[at] == ">>") {
            op = tok[at++]
            for (r = Sum(); r > 0; --r)
                v = op == "<<" ? v * 2 : int(v / 2)
        }
        return v
    }

    # --- words: a name's parts in lower case, plural s dropped, units left out

    function Words(name, out,    parts, n, i, w) {
        gsub(/[A-Z][a-z]/, "_&", name)
        n = split(tolower(name), parts, /[_0-9]+/)
        for (i = 1; i <= n; ++i) {
            w = parts[i]
            if (length(w) < 3)
                continue
            sub(/s$/, "", w)
            if (w == "byte" || w == "char" || w == "most" || w == "least")
                continue
            if (w == "color")
                w = "colour"
            out[w] = 1
            if (w == "width" || w == "height")
                out["side"] = 1
        }
    }

    # Where a literal from s to e (past its end) stands in code: "" when not as
    # a bound.
    function Standing(code, s, e,    before, after, whole, first, operand, depth, i, c) {
        before = substr(code, 1, s - 1)
        after = substr(code, e)
        sub(/[ \t]*-?[ \t]*$/, "", before)
        sub(/^[ \t]+/, "", after)
        whole = after == "" || after ~ /^([;,)?:}\]]|&&|\|\|)/
        first = before == "" || before ~ /([(,;?:{]|&&|\|\||return|[^=!<>]=)$/
        operand = before
        sub(/[( \t]+$/, "", operand)
        if (operand ~ /([^<]<|[^>-]>|[<>=!]=)$/ && whole)
            return "compared"
        if (after ~ /^(<[^<=]|>[^>=]|[<>=!]=)/ && first)
            return "compared"
        if (before ~ /\[$/ && after ~ /^\]/)
            return "an array's size or index"
        if (!whole || before !~ /[(,]$/)
            return ""
        depth = 0
        for (i = length(before); i > 0; --i) {
            c = substr(before, i, 1)
            if (c == ")")
                ++depth
            else if (c == "(" && depth-- == 0)
                break
        }
        before = substr(before, 1, i - 1)
        if (i > 0 && match(before, /(min|max|clamp)[ \t]*(<[^()]*>)?[ \t]*$/) &&
            (RSTART == 1 || substr(before, RSTART - 1, 1) !~ /[A-Za-z0-9_]/))
            return "a limit of " substr(before, RSTART, 3) (substr(before, RSTART, 1) == "c" ? "mp" : "")
        return ""
    }

    function Say(what) {
        print FILENAME ":" FNR ": " what
        bad = 1
    }

    # --- the bounds of the header

    FILENAME == header {
        if ($0 !~ /^[ \t]*(inline[ \t]+)?constexpr[^=(]*[ \t]k[A-Za-z0-9_]+[ \t]*=/)
            next
        name = $0
        sub(/[ \t]*=.*/, "", name)
        sub(/.*[ \t]/, "", name)
        e = $0
        sub(/^[^=]*=[ \t]*/, "", e)
        sub(/;.*/, "", e)
        unread = 0
        v = Tokens(e) ? Shift() : 0
        if (!ntok || unread || at != ntok + 1) {
            print header ":" FNR ": cannot read the value of " name
            bad = 1
            next
        }
        value[name] = v
        bounds[++nbounds] = name
        split("", w)
        Words(substr(name, 2), w)
        for (word in w)
            counted[name, word] = 1
        nwords[name] = length(w)
        if (!(v < 100 && v > -100) && v != 255 && v != 256 && v != 65535 && v != 65536)
            of[v] = of[v] " " name
        next
    }
    FNR == 1 {
        InComment = 0
        if (!nbounds) {
            print header ": no bounds read"
            exit 1
        }
    }
    {
        code = Code($0)

        # A bound's name defined again.
        rest = code
        while (match(rest, /k[A-Z][A-Za-z0-9_]*/)) {
            k = substr(rest, RSTART, RLENGTH)
            c = RSTART == 1 ? "" : substr(rest, RSTART - 1, 1)
            rest = substr(rest, RSTART + RLENGTH)
            if (!(k in value) || c ~ /[A-Za-z0-9_:.>]/)
                continue
            if (rest ~ /^[ \t]*(=[^=]|=$|\{)/ || code ~ ("^[ \t]*" k "[ \t]*,?[ \t]*$") ||
                code ~ ("enum[^;]*[{,][ \t]*" k "[ \t]*[,}]"))
                Say("defines " k ", a name of " header)
        }
        if (code !~ /[0-9]/)
            next

        # The words of the names on the line.
        split("", words)
        rest = code
        while (match(rest, /[A-Za-z_][A-Za-z0-9_]*/)) {
            Words(substr(rest, RSTART, RLENGTH), words)
            rest = substr(rest, RSTART + RLENGTH)
        }
        constant = code ~ /(^|[^A-Za-z0-9_])(constexpr|const|enum)([^A-Za-z0-9_]|$)/
        # The literals: one, or one shifted by another.
        rest = code
        offset = 0
        while (match(rest, "(^|[^A-Za-z0-9_.])" number "([ \t]*<<[ \t]*" number ")?")) {
            lead = substr(rest, RSTART, 1) ~ /[0-9.]/ ? 0 : 1
            t = substr(rest, RSTART + lead, RLENGTH - lead)
            s = offset + RSTART + lead
            e = offset + RSTART + RLENGTH
            rest = substr(rest, RSTART + RLENGTH)
            offset = e - 1
            if (split(t, shifted, /[ \t]*<<[ \t]*/) == 2) {
                v = Literal(shifted[1])
                for (r = Literal(shifted[2]); r > 0 && r < 64; --r)
                    v *= 2
            } else
                v = Literal(t)
            if (!(v in of) || (FILENAME, v) in skip)
                continue
            # The constant the literal is the value of, if it is one.
            named = ""
            before = substr(code, 1, s - 1)
            sub(/[-( \t]*$/, "", before)
            if (match(before, /^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*$/) ||
                before !~ /[<>=!]=$/ && match(before, /[A-Za-z_][A-Za-z0-9_]*[ \t]*(=|\{)$/) &&
                (constant || substr(before, RSTART) ~ /^k[A-Z]/)) {
                named = before
                sub(/[ \t]*[={]$/, "", named)
                sub(/.*[^A-Za-z0-9_]/, "", named)
            }
            n = split(of[v], names, " ")
            standing = Standing(code, s, e)
            which = ""
            for (i = 1; i <= n; ++i) {
                k = names[i]
                if (named != "") {
                    split("", own)
                    Words(named, own)
                    held = 0
                    for (word in own)
                        held += (k, word) in counted
                    if (held == nwords[k] && held > 0) {
                        Say(named " is " k " of " header " again (" t ")")
                        continue
                    }
                }
                if (standing == "")
                    continue
                for (word in words)
                    if ((k, word) in counted) {
                        which = which (which == "" ? "" : " or ") k
                        subject = word
                        break
                    }
            }
            if (which != "")
                Say(t " is " which " of " header " (" standing ", of the " subject ")")
        }
    }
    END { exit bad }
AWK
) "$header" "${files[@]}"
