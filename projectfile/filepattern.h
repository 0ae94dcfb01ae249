// File-type patterns of the file browser: a name for the pattern menu and a
// wildcard pattern ("*" any text, "?" one character; parentheses and "|" keep
// their meaning of a regular expression, "|" binding weakest).
#pragma once

#include "core/array.h"
#include "core/wstring.h"

struct cFileBrowserPattern {
    cWString name;
    cWString pattern;

    // A new list of the built-in patterns: all files, all images, then one per
    // kind of file; the caller owns it.
    static cArray<cFileBrowserPattern>* DefaultPatterns();
};
