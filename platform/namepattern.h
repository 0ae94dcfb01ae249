// Wildcard patterns on file names.
//
// A pattern becomes an anchored extended regular expression, compared without
// case: "*" stands for any run of characters, "?" for one character, and ".",
// "$" and "^" for themselves; every other character keeps its regular-expression
// meaning (so brackets, parentheses, "+", "|" and "\" work as there; a top-level
// "|" binds weakest, so "*.(tga)|(vst)" also takes "a.tga.bak" and "hdvst"). A
// ";" separates alternatives, each anchored whole: "*.dip;*.deep" takes "a.dip"
// and "b.deep". Names and
// patterns are matched as UTF-8, so "?" takes one whole character; bytes of a
// name that are not UTF-8 each count as one character. Matching takes time
// linear in the name and bounded memory whatever the pattern.
#pragma once

class cWString;

// An empty pattern matches every name; a pattern whose expression does not
// compile matches none.
bool Match(cWString const& name, cWString const& pattern);
