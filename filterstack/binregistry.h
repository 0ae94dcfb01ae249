// Registries that make bins and bin items without knowing their classes: bins
// by bin identifier (made once, kept until exit), items by item-class
// identifier when an index is read.
#pragma once

#include "core/auid.h"
#include "core/wstring.h"

class cBin;
class cBinable;

using tBinFactory = cBin* (*)(cAuid const& id, cWString const& name);
using tBinableFactory = cBinable* (*)(cAuid const& binable, cAuid const& classID, cAuid const& instance,
                                      cWString const& name, cBin* bin);

class cBinRegistry {
public:
    cBinRegistry(cAuid const& id, cWString const& name, tBinFactory factory);
    static void Register(cAuid const& id, cWString const& name, tBinFactory factory);
    // The bin of the first entry with the identifier, made on first request; null when none.
    static cBin* Locate(cAuid const& id);
};

class cBinableRegistry {
public:
    cBinableRegistry(cAuid const& id, cWString const& name, tBinableFactory factory);
    static void Register(cAuid const& id, cWString const& name, tBinableFactory factory);
    // A new item through the first entry of binable; null when none.
    static cBinable* New(cAuid const& binable, cAuid const& classID, cAuid const& instance, cBin* bin);
};
