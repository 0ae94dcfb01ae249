#!/usr/bin/env bash
# Decimal numbers are read with the one reader (TextNumber, TextReal, TextInt,
# TextLong, TextInts of core/textnumber.h). Fails, printing each place, when
# another number reader appears in the program's sources outside the files
# allowed below:
# - a C library reader: ato*, strto* and wcsto* (their _l forms too), every
#   scanf (sscanf, fscanf, vsscanf, swscanf ...);
# - a C++ library reader: std::sto*, std::from_chars, std::num_get;
# - a stream's >>: from a name declared in the sources as an input stream
#   (istream, istringstream, stringstream, ifstream, fstream and their wide and
#   basic_ forms), from std::cin, or from a stream made on the spot
#   (std::istringstream(text) >> v), into anything but a text (a std::string,
#   std::wstring or char the file declares) or a manipulator such as std::ws.
# Comments and the insides of string and character literals do not count.
# Usage: check-readers.sh [source root]   (default: this repository)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root="${1:-$here/..}"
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

names=$(mktemp)
trap 'rm -f "$names"' EXIT

streamtype='(std::)?(basic_)?w?(istringstream|stringstream|ifstream|fstream|istream|iostream|istrstream|strstream)'

# The names declared as input streams, in every file that names such a type
# (the allowed ones aside): a stream may be a member a header declares.
mapfile -t streamfiles < <(grep -lE "(^|[^A-Za-z0-9_])$streamtype([^A-Za-z0-9_]|\$)" "${files[@]}" |
                           grep -vxF "$(printf '%s\n' "${allowed[@]}")" || true)
if [ ${#streamfiles[@]} -gt 0 ]; then
    awk -v streamtype="$streamtype" -f "$here/cppcode.awk" -f <(cat <<'AWK'
    FNR == 1 { InComment = 0 }
    {
        rest = Code($0)
        while (match(rest, "(^|[^A-Za-z0-9_])" streamtype "([^A-Za-z0-9_]|$)")) {
            rest = substr(rest, RSTART + RLENGTH - 1)
            after = rest
            sub(/^[ \t]*<[^;>]*>/, "", after)
            while (sub(/^([ \t&*]+|const([^A-Za-z0-9_]|$))/, "", after))
                continue
            if (match(after, /^[A-Za-z_][A-Za-z0-9_]*[ \t]*[({;,=)[]/)) {
                declared = substr(after, 1, RLENGTH)
                sub(/[ \t]*[({;,=)[]$/, "", declared)
                print declared
            }
        }
        rest = Code($0)
        while (match(rest, "[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*" streamtype "[ \t]*[({<]")) {
            declared = substr(rest, RSTART, RLENGTH)
            rest = substr(rest, RSTART + RLENGTH)
            sub(/[ \t]*=.*/, "", declared)
            print declared
        }
    }
AWK
    ) "${streamfiles[@]}" | sort -u > "$names"
fi

awk -v allowed="${allowed[*]}" -v names="$names" -v streamtype="$streamtype" -f "$here/cppcode.awk" -f <(cat <<'AWK'
    BEGIN {
        n = split(allowed, a, " ")
        for (i = 1; i <= n; ++i)
            skip[a[i]] = 1
        stream["cin"] = stream["wcin"] = 1
        # ato*, strto* and wcsto* with their _l forms, every scanf, std::sto*, from_chars.
        library = "(^|[^A-Za-z0-9_])(std::)?(ato(i|l|ll|f|q)|" \
                  "(strto|wcsto)(l|ll|ul|ull|q|uq|d|f|ld|imax|umax|f32|f64|f128|f32x|f64x)(_l)?|" \
                  "(__isoc(99|23)_)?[vsfw]*scanf(_s)?|sto(i|l|ll|ul|ull|f|d|ld)|from_chars)[ \t]*[(]"
        textname = "(^|[^A-Za-z0-9_])(std::w?string|char|wchar_t)([ \t]*(&|[*]|const))*[ \t]+[A-Za-z_][A-Za-z0-9_]*"
        while ((getline entry < names) > 0)
            stream[entry] = 1
        bad = 0
    }
    FNR == 1 { InComment = 0; chain = 0; split("", text) }
    skip[FILENAME] { next }
    function Say(what) {
        print FILENAME ":" FNR ": " what "; use core/textnumber.h"
        bad = 1
    }
    # Whether the code before a >> ends in a stream: a stream's name, or a
    # stream made on the spot (its arguments in parentheses or braces).
    function FromStream(before,    name, depth, i, c, opening, closing) {
        sub(/[ \t]+$/, "", before)
        if (match(before, /[A-Za-z_][A-Za-z0-9_]*$/)) {
            name = substr(before, RSTART)
            if (substr(before, 1, RSTART - 1) ~ /operator[ \t]*$/)
                return 0
            return name in stream
        }
        closing = substr(before, length(before), 1)
        if (closing != ")" && closing != "}")
            return 0
        opening = closing == ")" ? "(" : "{"
        depth = 0
        for (i = length(before); i > 0; --i) {
            c = substr(before, i, 1)
            if (c == closing)
                ++depth
            else if (c == opening && --depth == 0)
                break
        }
        if (i < 1)
            return 0
        before = substr(before, 1, i - 1)
        sub(/[ \t]+$/, "", before)
        return before ~ ("(^|[^A-Za-z0-9_])" streamtype "$")
    }
    # Whether what a >> reads into is a text of the file or a manipulator (or a
    # number: a shift after all).
    function IntoText(after,    name) {
        sub(/^[ \t*(]+/, "", after)
        if (after ~ /^(std::)?(ws|skipws|noskipws|setw)([^A-Za-z0-9_:]|$)/ || after ~ /^[0-9.]/)
            return 1
        if (!match(after, /^[A-Za-z_][A-Za-z0-9_]*/))
            return 0
        name = substr(after, 1, RLENGTH)
        return name in text
    }
    {
        line = Code($0)
        # The texts the file declares, before they are read into.
        rest = line
        while (match(rest, textname)) {
            declared = substr(rest, RSTART, RLENGTH)
            rest = substr(rest, RSTART + RLENGTH)
            sub(/.*[^A-Za-z0-9_]/, "", declared)
            text[declared] = 1
        }
        if (line ~ library)
            Say("reads a number with the C or C++ library")
        if (line ~ /(^|[^A-Za-z0-9_])num_get([^A-Za-z0-9_]|$)/)
            Say("reads a number with the C++ library")
        rest = line
        done = ""
        while (match(rest, />>|[;{}]/)) {
            token = substr(rest, RSTART, RLENGTH)
            before = done substr(rest, 1, RSTART - 1)
            rest = substr(rest, RSTART + RLENGTH)
            done = before token
            if (token != ">>") {
                chain = 0
                continue
            }
            if (substr(rest, 1, 1) == "=")
                continue
            if (!chain && !FromStream(before))
                continue
            chain = 1
            if (!IntoText(rest))
                Say("reads a number with a stream")
        }
    }
    END { exit bad }
AWK
) "${files[@]}"
