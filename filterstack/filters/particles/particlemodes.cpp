// The animation and gradient modes of a particle type, as enumeration lists.
#include "filterstack/filters/particles/renderparticle.h"

#include "filterstack/filterclass.h"

namespace nFilterStack {

namespace nParticleModes {

// Values run 0, 1, 2 and so on, so a mode's value is its position in the text list.
cArray<int> Counting(int count)
{
    cArray<int> values;
    for (int i = 0; i < count; ++i)
        values.Append(i);
    return values;
}

// The texts are fetched anew at each call, in the order of the ids.
template <std::size_t N>
cArray<cWString> Texts(int const (&ids)[N])
{
    cArray<cWString> names;
    for (int id : ids)
        names.Append(FilterText(id));
    return names;
}

// Position decides the value: inserting or reordering an entry changes which text an existing
// value shows.
constexpr int kAnimModeTexts[] = {42776, 42777, 42778, 42779, 42780, 42772, 42771, 42770, 42781, 42775, 42782};
constexpr int kGradientModeTexts[] = {42770, 42771, 42772, 42773, 42774, 42775};

} // namespace nParticleModes
using namespace nParticleModes;

cArray<int> GetAnimModesValues()
{
    // Sized from the same array as the names, so both lists keep equal length.
    return Counting(int(std::size(kAnimModeTexts)));
}

cArray<cWString> GetAnimModesNames()
{
    return Texts(kAnimModeTexts);
}

cArray<int> GetGradientModesValues()
{
    return Counting(int(std::size(kGradientModeTexts)));
}

cArray<cWString> GetGradientModesNames()
{
    return Texts(kGradientModeTexts);
}

} // namespace nFilterStack
