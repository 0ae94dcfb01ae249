// The particle types of one emitter: how each is built (with its defaults or
// from another's current values), named, deleted, saved and loaded.
#include "filterstack/filters/particles/particlearrays.h"

#include "colour/gradient/gradient.h"
#include "core/printf.h"
#include "core/profile.h"
#include "filterstack/filterclass.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parametersource.h"
#include "platform/platformhooks.h"
#include "tools/toolhooks.h"

namespace nFilterStack::nFSFParticlesLOCAL {

using namespace nParticlePaths;
using eAnim = cRenderParticle::cParticleImage::eAnimType;

namespace {

constexpr auto kNoHeader = cParameter::eDisplayGroupNoHeader;
constexpr auto kPlain = cParameter::eDisplayDefault;

// The eight properties over life: label, default, curve preset, bounds, help, unit text (0: none).
struct cPropertyLine {
    // Text ids, looked up through Text when a row becomes a parameter.
    int label;
    double value;
    // Handed to the cProfile constructor; only a parameter built without a source starts from this
    // curve.
    int preset;
    double minimum;
    double maximum;
    int help;
    int unit;
};

// Row order is part of the data layout: row i becomes the child at path {5, 0, i}, the path that
// Build copies from and that the accessors below read. Velocity relies on row 1, Weight on row 2
// and Friction on row 4, so moving a row or inserting one before them makes those accessors return
// a different property.
constexpr cPropertyLine kProperties[] = {
    {42752, 50, 11, 0, 1000, 42860, 0},         {42753, 100, 11, 0, 10000, 42861, 0},
    {42754, 30, 11, -10000, 10000, 42862, 0},   {42755, 100, 11, 0, 10000, 42863, 0},
    {42756, 0, 11, 0, 10000, 42864, 0},         {42757, 100, 1, 0, 100, 42865, 1050},
    {42758, 0, 10, 0, 10000, 42866, 0},         {42759, 0, 10, -100000, 100000, 42867, 1051},
};

// Id 0 gives an empty string without a lookup, which lets a table row say that it has no unit.
cWString Text(int id)
{
    return id ? FilterText(id) : cWString();
}

// Adds the configuration folder first and the resource folder second. A folder whose name comes
// back empty is skipped, so the result may hold one path or none.
cSequenceSource DefaultSequence()
{
    cSequenceSource sequence;
    std::string const home = nToolHooks::ConfigHome();
    if (!home.empty())
        sequence.AddPath(cFileSystemPath(cWString(home.c_str(), cWString::eUTF8)));
    std::string const resources = nPlatformHooks::ResourceDir();
    if (!resources.empty())
        sequence.AddPath(cFileSystemPath(cWString(resources.c_str(), cWString::eUTF8)));
    return sequence;
}

} // namespace

// Fills the list on the first call and reuses it afterwards. Its single entry stands at index 0,
// the one type number that NewParameter accepts.
cArray<cWString> cPA_Array::ParameterList()
{
    if (mTypeNames.Count() == 0)
        mTypeNames.Append(FilterText(42766));
    return mTypeNames;
}

// Creates the same tree for a new type and for a copy; only the starting values differ. With a
// null src each value is the default written here, otherwise it is read from src at the path the
// new parameter will occupy. The order of the AddParameter calls therefore defines those paths: a
// child added in the middle shifts the later ones, and both the paths in this method and those in
// the accessors must follow.
cParameterGroup* cPA_Array::Build(cParameterGroup const* src)
{
    cFilter* const f = mFilter;
    // Taken for copies as well, although their numbered name is replaced at the end.
    int const n = NextNumber();
    auto* g = new cParameterGroup(f, FilterText(42766) + cPrintf(L" %d", n), kNoHeader, cWString());
    g->UserData(0);

    g->AddParameter(new cParameterBool(f, Text(42784), ValueAt<cParameterBool>(src, {0}, false), true, 0, kPlain,
                                       Text(42845)));
    g->AddParameter(new cParameterBoundedDouble(f, Text(42785), ValueAt<cParameterBoundedDouble>(src, {1}, 0.0), 0,
                                                10000, false, 0, kPlain, Text(42846), Text(1050), 1.0));
    g->AddParameter(new cParameterBoundedDoubleVariation(
        f, Text(42786), ValueAt<cParameterBoundedDoubleVariation>(src, {2}, cDoubleVariation{50, 0}), 0, 10000,
        false, 0, kPlain, Text(42847), Text(42706)));
    g->AddParameter(new cParameterBoundedDoubleVariation(
        f, Text(42787), ValueAt<cParameterBoundedDoubleVariation>(src, {3}, cDoubleVariation{2, 0}), 0, 10000,
        false, 0, kPlain, Text(42848), Text(42705)));
    g->AddParameter(new cParameterBoundedInteger(f, Text(42788), ValueAt<cParameterBoundedInteger>(src, {4}, 0), 0,
                                                 10000, false, 0, kPlain, Text(42849), cWString()));

    // Copies start on the first page.
    auto* settings = new cParameterGroupEnum(f, Text(42766), 0, cParameter::eDisplayTabsGroupEnum, Text(42855));
    // Page 0 of the settings, so its children have paths starting {5, 0}.
    auto* properties = new cParameterGroup(f, Text(42745), kNoHeader, cWString());
    // The bound must equal the number of rows in kProperties. For i = 2 the path is {5, 0, 2}, the
    // one Weight reads.
    for (int i = 0; i < 8; ++i) {
        cPropertyLine const& line = kProperties[i];
        // The parameter itself is fetched, not just its value, because the curve has to be copied
        // too. A null result falls back to the row's value, with zero variation, and its preset
        // curve.
        auto const* from = src ? At<cParameterBoundedDoubleVariation>(src, {5, 0, i}) : nullptr;
        cProfile const preset(line.preset);
        properties->AddParameter(new cParameterBoundedDoubleVariation(
            f, Text(line.label), from ? from->Value() : cDoubleVariation{line.value, 0}, from ? from->Profile() : preset,
            line.minimum, line.maximum, true, 0, cParameter::eDisplayVariationProfile, Text(line.help),
            Text(line.unit)));
    }
    // Follows the eight table rows and so sits at index 8; a ninth row would push it to 9.
    properties->AddParameter(new cParameterBool(f, Text(42791), ValueAt<cParameterBool>(src, {5, 0, 8}, false), true,
                                                0, kPlain, Text(42868)));
    settings->AddParameter(properties);

    // Page 1 of the settings, with paths starting {5, 1}.
    auto* look = new cParameterGroup(f, Text(42790), kNoHeader, cWString());
    // DefaultSequence runs even for a copy, since its result is an argument evaluated before the
    // call.
    look->AddParameter(new cParameterSequenceSource(
        f, Text(42792), ValueAt<cParameterSequenceSource>(src, {5, 1, 0}, DefaultSequence()), kPlain, Text(42870)));
    look->AddParameter(new cParameterBool(f, Text(42793), ValueAt<cParameterBool>(src, {5, 1, 1}, false), true, 0,
                                          kPlain, Text(42871)));
    look->AddParameter(new cParameterEnum<eAnim>(
        f, Text(42794), ValueAt<cParameterEnum<eAnim>>(src, {5, 1, 2}, cRenderParticle::cParticleImage::kAnimLife),
        GetAnimModesValues(), GetAnimModesNames(), kPlain, Text(42872)));
    look->AddParameter(new cParameterEnum<eBlendingModesRGBA>(
        f, Text(42795), ValueAt<cParameterEnum<eBlendingModesRGBA>>(src, {5, 1, 3}, kBlendingBlend),
        GetBlendingModesRGBAValues(), GetBlendingModesRGBANames(), kPlain, Text(42873)));
    // Fifth child of this page, index 4. Its own pages add one more step to the path: 1 for the
    // plain colour, 2 for the gradient.
    auto* tint = new cParameterGroupEnum(f, Text(42796), 0, kPlain, Text(42874));
    // Unlike the settings page, the tint choice is carried over from the source.
    if (src)
        tint->Value(ValueAt<cParameterGroupEnum>(src, {5, 1, 4}, 0));
    // An empty page that holds index 0. Without it the colour and gradient pages would move to 0
    // and 1, and their paths would no longer match.
    tint->AddParameter(new cParameterGroup(f, Text(42797), kNoHeader, cWString()));
    auto* colourPage = new cParameterGroup(f, Text(42798), kNoHeader, cWString());
    colourPage->AddParameter(new cParameterColorAlpha(
        f, Text(42798), ValueAt<cParameterColorAlpha>(src, {5, 1, 4, 1, 0}, nPixel::Make(255, 255, 255, 255)), true,
        0, kPlain, Text(42875)));
    tint->AddParameter(colourPage);
    auto* gradientPage = new cParameterGroup(f, Text(42799), kNoHeader, cWString());
    gradientPage->AddParameter(new cParameterGradient(
        f, Text(42799), ValueAt<cParameterGradient>(src, {5, 1, 4, 2, 0}, cGradient(0)), true, 0, kPlain,
        Text(42876)));
    gradientPage->AddParameter(new cParameterEnum<cRenderParticle::eGradientMode>(
        f, Text(42767), ValueAt<cParameterEnum<cRenderParticle::eGradientMode>>(src, {5, 1, 4, 2, 1}, cRenderParticle::kGradientLife),
        GetGradientModesValues(), GetGradientModesNames(), kPlain, Text(42877)));
    gradientPage->AddParameter(new cParameterBoundedDouble(
        f, Text(42757), ValueAt<cParameterBoundedDouble>(src, {5, 1, 4, 2, 2}, 100.0), 0, 100, true, 0, kPlain,
        Text(42878), cWString(), 1.0));
    tint->AddParameter(gradientPage);
    look->AddParameter(tint);
    settings->AddParameter(look);
    // Added after the five simple parameters, which gives it index 5, the first step of the
    // accessor paths.
    g->AddParameter(settings);

    // A copy keeps its source's name, so two elements can share one.
    if (src)
        g->Name(src->Name());
    return g;
}

void cPA_Array::NewParameter(int type)
{
    // One kind of particle type; a file naming another builds nothing.
    if (type != 0)
        return;
    AddParameter(Build(nullptr), 0);
    // Both passes come after the new group has joined the array, so that they work on the complete
    // list.
    RebuildHandles(true);
    RebuildHandles(false);
}

// Adds to what the array already holds and clears nothing. A null source changes nothing.
void cPA_Array::CopyFrom(cPA_Array const* source)
{
    if (!source)
        return;
    // The elements present now: copying an array into itself ends.
    int const n = source->ParameterCount();
    // With two elements and the array as its own source, the loop runs twice and leaves four.
    for (int i = 0; i < n; ++i) {
        // An element that is not a group gives null here and is skipped.
        auto const* element = dynamic_cast<cParameterGroup const*>(source->Parameter(i));
        if (element)
            AddParameter(Build(element), 0);
    }
}

// Accessors.

cParameterGroup* cPA_Array::Group(int i) const
{
    // Null when the element is not a cParameterGroup.
    return dynamic_cast<cParameterGroup*>(Parameter(i));
}

// The settings of element i: page 0 holds the properties over life, page 1 the look.
cParameterGroupEnum* cPA_Array::GroupEnum(int i)
{
    return At<cParameterGroupEnum>(Parameter(i), {5});
}

cParameterGroupEnum const* cPA_Array::GroupEnum(int i) const
{
    return At<cParameterGroupEnum const>(Parameter(i), {5});
}

// Settings, page 0, second table row.
cParameterBoundedDoubleVariation* cPA_Array::Velocity(int i) const
{
    return At<cParameterBoundedDoubleVariation>(Parameter(i), {5, 0, 1});
}

// Third table row, whose bounds of -10000 to 10000 allow negative values.
cParameterBoundedDoubleVariation* cPA_Array::Weight(int i) const
{
    return At<cParameterBoundedDoubleVariation>(Parameter(i), {5, 0, 2});
}

// Fifth table row; index 3 belongs to another property.
cParameterBoundedDoubleVariation* cPA_Array::Friction(int i) const
{
    return At<cParameterBoundedDoubleVariation>(Parameter(i), {5, 0, 4});
}

// Settings, page 1, third child, after the sequence and a switch.
cParameterEnum<eAnim>* cPA_Array::AnimTypeParam(int i) const
{
    return At<cParameterEnum<eAnim>>(Parameter(i), {5, 1, 2});
}

cParameterEnum<eBlendingModesRGBA>* cPA_Array::Blend(int i) const
{
    return At<cParameterEnum<eBlendingModesRGBA>>(Parameter(i), {5, 1, 3});
}

// Gives the group that holds the tint choice together with its three pages, not a plain enum.
cParameterGroupEnum* cPA_Array::TintModeParam(int i) const
{
    return At<cParameterGroupEnum>(Parameter(i), {5, 1, 4});
}

// Build creates every tint page whatever the choice, so this colour can be read while another page
// is selected.
cParameterColorAlpha* cPA_Array::TintColor(int i) const
{
    return At<cParameterColorAlpha>(Parameter(i), {5, 1, 4, 1, 0});
}

// First child of tint page 2; the gradient mode and density follow it at 1 and 2.
cParameterGradient* cPA_Array::TintGradient(int i) const
{
    return At<cParameterGradient>(Parameter(i), {5, 1, 4, 2, 0});
}

cParameterEnum<cRenderParticle::eGradientMode>* cPA_Array::TintGradientModeParam(int i) const
{
    return At<cParameterEnum<cRenderParticle::eGradientMode>>(Parameter(i), {5, 1, 4, 2, 1});
}

// Runs from 0 to 100 and starts at 100 in a new type.
cParameterBoundedDouble* cPA_Array::TintGradientDensityParam(int i) const
{
    return At<cParameterBoundedDouble>(Parameter(i), {5, 1, 4, 2, 2});
}

} // namespace nFilterStack::nFSFParticlesLOCAL
