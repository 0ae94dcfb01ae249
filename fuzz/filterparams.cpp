// The switch, choice, number, point, rotation, colour, font, gradient, stroke
// and time-code parameters read from configuration text: a whole filter
// section, then each parameter alone under one prefix, then every value
// evaluated over the keys the text gave it and written back.
// The readers' answers are let go: the harness looks for faults, not results.
#include "fuzzblock.h"
#include "blend/blendingmodes.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/filesystempath.h"
#include "filterstack/filter.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parametercolorrange.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterfont.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterrotation.h"
#include "filterstack/parameterstroke.h"
#include "filterstack/parametertimecode.h"

#include <cstdint>

namespace {

using namespace nFilterStack;

cAuid const kClass("0d1e5e00-0000-4000-8000-00000000000c", "fuzz");
cAuid const kBin("0d1e5e00-0000-4000-8000-0000000000bb", "fuzz");
constexpr cParameter::eDisplay kDefault = cParameter::eDisplayDefault;

// A filter that carries the parameter kinds under test and draws nothing. Its constructor fixes
// their names and starting values; after that they are reached by index alone, through
// ParameterCount and Parameter, so a kind added there is loaded, evaluated and saved without
// further changes.
class cKindsFilter : public cFilter {
public:
    cKindsFilter() : cFilter(nullptr, cWString(L"TestKinds"), cWString(L"Test Kinds"), true)
    {
        // The action parameter takes its choices as two lists matched by position: value 1 goes
        // with the name "One".
        cArray<int> values;
        values.Append(1);
        cArray<cWString> names;
        names.Append(cWString(L"One"));
        AddParameter(new cParameterBool(this, cWString(L"Switch"), false, false, 0, kDefault, cWString()));
        AddParameter(new cParameterAction(this, cWString(), 0, values, names, kDefault, cWString()));
        AddParameter(new cParameterEnum<eBlendingModesRGBA>(this, cWString(L"Mode"), kBlendingBlend,
                                                            GetBlendingModesRGBAValues(), GetBlendingModesRGBANames(),
                                                            kDefault, cWString()));
        AddParameter(new cParameterInteger(this, cWString(L"Count"), 0, false, 0, kDefault, cWString(), cWString()));
        AddParameter(new cParameterBoundedInteger(this, cWString(L"Steps"), 5, 0, 10, false, 0, kDefault, cWString(),
                                                  cWString()));
        AddParameter(new cParameterPoint2(this, cWString(L"Centre"), cPathPoint2D{}, false, 0, kDefault, cWString()));
        AddParameter(new cParameterPoint3(this, cWString(L"Spot"), cPathPoint3D{}, false, 0, kDefault, cWString()));
        AddParameter(new cParameterRotationH(this, cWString(L"Heading"), cRotationAlign{}, false, 0, kDefault,
                                             cWString()));
        AddParameter(new cParameterRotationP(this, cWString(L"Pitch"), cRotationAlign{}, false, 0, kDefault,
                                             cWString()));
        AddParameter(new cParameterRotationB(this, cWString(L"Bank"), cRotationAlign{}, false, 0, kDefault,
                                             cWString()));
        AddParameter(new cParameterColor(this, cWString(L"Tint"), nPixel::Make(255, 1, 2, 3), false, 0, kDefault,
                                         cWString()));
        AddParameter(new cParameterColorAlpha(this, cWString(L"Fill"), 0, false, 0, kDefault, cWString()));
        AddParameter(new cParameterColorChannelRange(this, cWString(L"Range"), cColorChannelRange(), false, kDefault,
                                                     cWString()));
        AddParameter(new cParameterColorRangePicker(this, kDefault, cWString()));
        AddParameter(new cParameterFont(this, cWString(L"Font"), cFontInfo(), kDefault, cWString()));
        AddParameter(new cParameterGradient(this, cWString(L"Ramp"), cGradient(0), true, 0, kDefault, cWString()));
        AddParameter(new cParameterStroke(this, kDefault));
        // This kind is added twice, with 25 and true, then with 0 and false, so that both settings
        // of the flag are loaded and evaluated.
        AddParameter(new cParameterTimeCode(this, cWString(L"Start"), 25, true, 0, kDefault, cWString()));
        AddParameter(new cParameterTimeCode(this, cWString(L"Offset"), 0, false, 0, kDefault, cWString()));
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kClass; }
    cAuid BinAUID() const override { return kBin; }
    // Left empty because no image is made here: Exercise sets times and never asks for pixels.
    void Render(RGBABlock*, cRenderContext const&) override {}
};

// Takes a loaded filter through a render range, then through the key handling of each parameter,
// and saves it last, so that what is written includes the changes the key calls made.
void Exercise(cFilter* f)
{
    f->BeginRenderRange(0, 10);
    // The range is 0 to 10: -5 and 1e6 fall outside it, 0 and 10 are its ends, and 3.5 falls
    // between whole frames. Keys from the text can lie anywhere, so times before, between and
    // after them are wanted.
    for (double t : {-5.0, 0.0, 3.5, 10.0, 1e6})
        f->RenderTime(t);
    f->EndRenderRange(0, 10);
    for (int i = 0; i < f->ParameterCount(); ++i) {
        cParameter* p = f->Parameter(i);
        p->KeysChanged();
        // The call in the condition already acts on the parameter. When it answers kKeyHere a
        // second call follows, so a parameter gets one call or two, depending on the state its
        // keys were in.
        if (p->KeysStateKButton() == cParameter::kKeyHere)
            p->KeysStateKButton();
    }
    // A configuration of its own, dropped on return, so saving the first filter adds nothing to
    // the text from which the second is loaded.
    cFileConfig out;
    (void)f->Save(&out, cFileSystemPath(), L"Out");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    // A load error is deleted and the run goes on: the filters then read whatever entries the
    // configuration holds, possibly none.
    cError::Delete(config.LoadFile(&in));

    // Loaded through the filter's own Load, which is given the section "Filter" and no path.
    cKindsFilter whole;
    (void)whole.Load(&config, cFileSystemPath(), L"Filter");
    Exercise(&whole);

    // Each parameter alone on one prefix, whatever kind wrote it.
    cKindsFilter single;
    // Goes past the filter's Load to each parameter's own, with the same section and prefix for
    // all of them. One set of keys is thus offered to numbers, colours, gradients and the rest in
    // turn. A new filter is used so that nothing loaded into the first one carries over.
    for (int i = 0; i < single.ParameterCount(); ++i)
        (void)single.Parameter(i)->Load(&config, L"Param", L"P_");
    // Run only once all parameters are loaded, so they are evaluated together as in the first
    // pass.
    Exercise(&single);
    return 0;
}
