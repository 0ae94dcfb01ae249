// The filter types of the add-filter menu: each type number with its
// registered class, its localised name and its category. A type is offered
// once its class has registered.
#pragma once

#include "core/array.h"
#include "core/couple.h"
#include "core/wstring.h"

namespace nFilterStack {

struct cRegisteredFilter;

// The type numbers with their menu texts ("category/name"), filled on first use.
extern cArray<cCouple<int, cWString>> sgFilterTypes;

void InitFilterTypes();
// The class line of a type; null for a number that names no type.
cRegisteredFilter const* FilterTypeClass(int type);

} // namespace nFilterStack
