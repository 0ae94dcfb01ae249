// The frame every stack filter class is written to: its two class-wide
// identifiers (class and preset bin) taken from its line of kRegisteredFilters,
// Clone, and a file-scope registration object in the class's source file.
//
//   class cFSFNegative : public cFilter {
//       VELMORA_FILTER_CLASS(cFSFNegative)
//   ...
//   VELMORA_FILTER_REGISTER(cFSFNegative, "Negative")   // in the .cpp
#pragma once

#include "core/auid.h"
#include "core/wstring.h"
#include "filterstack/filter.h"
#include "filterstack/binregistry.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/rendercontext.h"

#include <cmath>

class cBin;

namespace nFilterStack {

// The line of a registry name; throws std::logic_error for a name without one.
cRegisteredFilter const& RegisteredFilter(char const* name);
// The localised display name of a line, for the filter base.
cWString FilterDisplayName(char const* name);
// A localised text by number (parameter names, help and unit texts).
cWString FilterText(int number);

// Constructing it registers the class of a line and its preset bin.
struct cFilterClassRegistration {
    cFilterClassRegistration(char const* name, tFilterFactory factory);
};

// A parameter value fit for a conversion to integers: a value that is not finite
// (a damaged file, a NaN through a bounded setter) gives the parameter's reset value.
inline double FiniteOr(double value, double reset)
{
    return std::isfinite(value) ? value : reset;
}

// Field-by-field rendering: one pass over the whole frame without a field order;
// otherwise the first field, the filter moved half a frame later, then the other
// field. pass(nField::eFieldPosition) renders the rows of one position.
template <class Pass>
void ForEachField(cFilter* filter, cRenderContext const& context, Pass&& pass)
{
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        pass(nField::kFrame);
        return;
    }
    bool const lowerFirst = context.fieldOrder == nField::kLowerFirst;
    pass(lowerFirst ? nField::kOddField : nField::kEvenField);
    filter->RenderTime(context.current + 0.5);
    pass(lowerFirst ? nField::kEvenField : nField::kOddField);
}

} // namespace nFilterStack

#define VELMORA_FILTER_CLASS(Class)                                                                     \
public:                                                                                                 \
    static cAuid const& StaticClassAUID();                                                              \
    static cAuid const& StaticBinAUID();                                                                \
    static cWString const& RegistryName();                                                              \
    static cBin* Bin();                                                                                 \
    cFilter* Clone() const override { return new Class(Stack()); }                                      \
    cAuid ClassAUID() const override { return StaticClassAUID(); }                                      \
    cAuid BinAUID() const override { return StaticBinAUID(); }

#define VELMORA_FILTER_REGISTER(Class, name)                                                            \
    cAuid const& Class::StaticClassAUID()                                                               \
    {                                                                                                   \
        static cAuid const id(::nFilterStack::RegisteredFilter(name).classId, nullptr);                \
        return id;                                                                                      \
    }                                                                                                   \
    cAuid const& Class::StaticBinAUID()                                                                 \
    {                                                                                                   \
        static cAuid const id(::nFilterStack::RegisteredFilter(name).binId, nullptr);                  \
        return id;                                                                                      \
    }                                                                                                   \
    cWString const& Class::RegistryName()                                                               \
    {                                                                                                   \
        static cWString const text(name, cWString::eDefault);                                           \
        return text;                                                                                    \
    }                                                                                                   \
    cBin* Class::Bin() { return cBinRegistry::Locate(StaticBinAUID()); }                               \
    namespace {                                                                                         \
    cFilter* New_##Class(cAuid const&, cStack* stack, cFileConfig*) { return new Class(stack); }        \
    ::nFilterStack::cFilterClassRegistration const sgRegister_##Class(name, New_##Class);               \
    }
