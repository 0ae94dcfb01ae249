#include "project/intern/defaultlayername.h"

#include "core/localstring.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"

#include <climits>
#include <cstring>
#include <strings.h>

namespace {

// The room the number and its blank take in a name, with the name's 0.
constexpr int kNumberRoom = 13;

// The text before the number, cut so that any number fits the name: a cut
// number would repeat.
std::string Base()
{
    char const* base = GetLocalString(25090);
    return std::string(base, strnlen(base, cLayer::kNameSize - kNumberRoom));
}

std::string Numbered(std::string const& base, int n)
{
    return base + ' ' + std::to_string(n);
}

} // namespace

std::string cDefaultLayerNames::Name(int n)
{
    return Numbered(Base(), n);
}

cDefaultLayerNames::cDefaultLayerNames(cMultiProject* project)
    : mProject(project ? project : cMultiProject::Current()), mBase(Base())
{
    if (!mProject)
        return;
    for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        Bear(l->mName, 1);
}

int cDefaultLayerNames::Number(char const* name) const
{
    std::size_t const n = mBase.size();
    if (strncasecmp(name, mBase.c_str(), n) != 0 || name[n] != ' ')
        return 0;
    char const* digits = name + n + 1;
    // As %d writes a number from 1 up: no sign, no leading zero.
    if (*digits < '1' || *digits > '9')
        return 0;
    long long value = 0;
    for (char const* d = digits; *d; ++d) {
        if (*d < '0' || *d > '9')
            return 0;
        value = value * 10 + (*d - '0');
        if (value > INT_MAX)
            return 0;
    }
    return int(value);
}

void cDefaultLayerNames::Bear(char const* name, int change)
{
    int const n = name ? Number(name) : 0;
    if (n == 0)
        return;
    int& bearers = mBearers[n];
    bearers += change;
    if (bearers <= 0) {
        mBearers.erase(n);
        if (n < mFirstFree)
            mFirstFree = n;
    }
}

std::string cDefaultLayerNames::Next()
{
    while (mBearers.count(mFirstFree))
        ++mFirstFree;
    return Numbered(mBase, mFirstFree);
}

cLayer* cDefaultLayerNames::NewLayer(cLayer* after, int type)
{
    if (!mProject)
        return nullptr;
    cLayer* layer = PUNewNamedLayer(mProject, after, type, Next().c_str());
    if (layer)
        Bear(layer->mName, 1);
    return layer;
}

void cDefaultLayerNames::Renamed(char const* before, char const* after)
{
    Bear(before, -1);
    Bear(after, 1);
}
