// A stack read from a configuration aside: a new stack of the filters a section
// lists, made without touching the stack the panel edits, and what it was found
// to hold, so that a caller replaces its stack only by one worth having.
#pragma once

#include "core/loadrefusal.h"

#include <memory>

class cFileConfig;
class cFileSystemPath;
class cWString;

namespace nFilterStack {

class cStack;

enum class eStackContent {
    kFilters,        // at least one filter of this program
    kEmpty,          // a stack that lists no filter (a saved empty stack)
    kNoStack,        // no such section, or one without its count
    kDamaged,        // a count or filter list that the configuration does not hold
    kTooMany,        // more filters than a stack holds (nLimits::kStackFilters)
    kNoKnownFilter,  // filters listed, none of a class this program has
    kStopped,        // the program is quitting: nothing read
};

// Section `section` ("Stack": a Count and the Filter_NN identifiers, each filter
// in its own section) read into a new stack named `name`; each filter's
// section names its instance, and the folder followed by that name holds its
// side files. The stack holds the filters that could be made (none unless
// *content is kFilters). Every filter listed must have its section, with its
// class; one of a class this program lacks is left out. Work grows with the
// filters listed, and a pending quit stops it.
[[nodiscard]] std::unique_ptr<cStack> ReadStackAside(cFileConfig* config, cWString const& section, cWString const& folder,
                                                     cWString const& name, eStackContent* content);

// A filter preset file (section "Filter") read as a stack of its one filter.
[[nodiscard]] std::unique_ptr<cStack> ReadFilterAside(cFileConfig* config, cWString const& folder, cWString const& name,
                                                      eStackContent* content);

// Why a stack is not taken, in the refusals every load gives (unknown kind: no
// stack, or none of its filters known; damaged: it lists filters it does not
// hold, or more than a stack holds); none for kFilters, kEmpty and kStopped.
cLoadRefusal StackRefusal(eStackContent content, bool stored);

// The warning of that refusal, naming the file or stored stack.
void WarnStackNotTaken(eStackContent content, char const* name, bool stored);

// A stack file read into a new stack named `name`, or, with presets, a filter
// preset file (section "Filter") as a stack of its filter. Null, after one
// warning that says why, when the file cannot be read (missing, not a regular
// file, a read that failed), holds no stack, a damaged one, or no filter of
// this program: only a stack worth taking replaces another. A stack that lists
// no filter is one. Lines the file could not hold are skipped, and said, as in
// every configuration file; a stack they leave short is damaged.
[[nodiscard]] std::unique_ptr<cStack> ReadStackFile(cFileSystemPath const& path, cWString const& name, bool presets);

} // namespace nFilterStack
