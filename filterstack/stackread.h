// A stack read from a configuration aside: a new stack of the filters a section
// lists, made without touching the stack the panel edits, and what it was found
// to hold, so that a caller replaces its stack only by one worth having.
#pragma once

#include <memory>

class cFileConfig;
class cFileSystemPath;
class cWString;

namespace nFilterStack {

class cStack;

enum class eStackContent {
    kFilters,        // at least one filter of this program
    kEmpty,          // a stack that lists no filter (a saved empty stack)
    kNoStack,        // no such section, or one that lists filters it does not hold
    kNoKnownFilter,  // filters listed, none of a class this program has
};

// Section `section` ("Stack": a Count and the Filter_NN identifiers, each filter
// in its own section) read into a new stack named `name`, filters under new
// identifiers; the folder is the file's, for filters' side files. The stack
// holds the filters that could be made (none unless *content is kFilters).
std::unique_ptr<cStack> ReadStackAside(cFileConfig* config, cWString const& section, cWString const& folder,
                                       cWString const& name, eStackContent* content);

// A filter preset file (section "Filter") read as a stack of its one filter.
std::unique_ptr<cStack> ReadFilterAside(cFileConfig* config, cWString const& folder, cWString const& name,
                                        eStackContent* content);

// A stack file read into a new stack named `name`, or, with presets, a filter
// preset file (section "Filter") as a stack of its filter. Null, after a warning
// that says why, when the file cannot be read (missing, not a regular file, not
// read whole), holds no stack, or no filter of this program: only a stack worth
// taking replaces another. A stack that lists no filter is one.
std::unique_ptr<cStack> ReadStackFile(cFileSystemPath const& path, cWString const& name, bool presets);

} // namespace nFilterStack
