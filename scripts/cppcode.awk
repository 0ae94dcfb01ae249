# Code(line): the code of a line of C or C++, for the check scripts that read
# sources. Comments go (a block comment leaves a blank), string and character
# literals keep their quotes and lose what is between them. A block comment is
# followed across lines through InComment, which the caller clears at the start
# of each file. A quote after a digit of a number is a digit separator (1'000),
# no character literal.
function Code(line,    out, rest, at, c, i, n) {
    out = ""
    rest = line
    if (InComment) {
        at = index(rest, "*/")
        if (!at)
            return ""
        rest = substr(rest, at + 2)
        InComment = 0
        out = " "
    }
    while (match(rest, /["'\/]/)) {
        c = substr(rest, RSTART, 1)
        out = out substr(rest, 1, RSTART - 1)
        rest = substr(rest, RSTART)
        if (c == "/") {
            if (substr(rest, 2, 1) == "/")
                return out
            if (substr(rest, 2, 1) == "*") {
                at = index(substr(rest, 3), "*/")
                if (!at) {
                    InComment = 1
                    return out
                }
                rest = substr(rest, at + 4)
                out = out " "
            } else {
                out = out c
                rest = substr(rest, 2)
            }
            continue
        }
        if (c == "'" && out ~ /(^|[^A-Za-z0-9_.])\.?[0-9][0-9A-Za-z_'.]*$/) {
            out = out c
            rest = substr(rest, 2)
            continue
        }
        # A literal: to its closing quote, escapes skipped.
        n = length(rest)
        for (i = 2; i <= n && substr(rest, i, 1) != c; ++i)
            if (substr(rest, i, 1) == "\\")
                ++i
        out = out c c
        rest = substr(rest, i + 1)
    }
    return out rest
}
