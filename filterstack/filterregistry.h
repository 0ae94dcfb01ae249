// Filters are made by class identifier: every filter class registers its
// identifier, its registry name and a factory once, before first use.
#pragma once

#include "core/auid.h"
#include "core/wstring.h"

class cFileConfig;

namespace nFilterStack {

class cFilter;
class cStack;

// Makes a new filter of its class in the stack with default values; the
// identifier and the configuration are the caller's context.
using tFilterFactory = cFilter* (*)(cAuid const& id, cStack* stack, cFileConfig* config);

class cFilterRegistry {
public:
    // A registration object: constructing it registers.
    cFilterRegistry(cAuid const& classId, cWString const& name, tFilterFactory factory);

    // Appends an entry; an identifier already present stays in force.
    static void Register(cAuid const& classId, cWString const& name, tFilterFactory factory);
    // A new filter of the first entry of the class; null when none.
    static cFilter* New(cAuid const& classId, cAuid const& id, cStack* stack, cFileConfig* config);
    // Whether a class is registered.
    static bool Has(cAuid const& classId);
    // The registry name of a class; empty when none.
    static cWString NameOf(cAuid const& classId);
    // The factory of a class; null when none.
    static tFilterFactory FactoryOf(cAuid const& classId);
    static int Count();
    // Takes a class out: its filters are no longer made (for tests that stand a
    // class of their own in its menu line).
    static void Unregister(cAuid const& classId);
};

} // namespace nFilterStack
