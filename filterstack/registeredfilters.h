// The filter classes of the program: registry name, class identifier, preset
// bin identifier and the number of the localised name. Each filter class
// registers from its own line (RegisterFilterClass) when it is built.
#pragma once

#include "filterstack/filterregistry.h"

namespace nFilterStack {

struct cRegisteredFilter {
    char const* name;
    char const* classId;
    char const* binId;
    int nameText;
};

constexpr int kRegisteredFilterCount = 46;
extern cRegisteredFilter const kRegisteredFilters[kRegisteredFilterCount];

// The line of a registry name; null when none.
cRegisteredFilter const* FindRegisteredFilter(char const* name);
// Registers the class of a line with its factory, and its preset bin
// ("fsf/<name>" in the configuration's folder) with the bin registry.
void RegisterFilterClass(cRegisteredFilter const& line, tFilterFactory factory);

} // namespace nFilterStack
