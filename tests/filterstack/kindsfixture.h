// A filter with one parameter of each kind of switch, choice, number, point,
// rotation, colour, font, gradient, stroke and time code, numbering its channels.
#pragma once

#include "blend/blendingmodes.h"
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
#include "stackfixture.h"

namespace nStackTest {

// Defines a filter that leaves the image alone and exists to carry parameters of many kinds for
// tests. Its constructor builds them with fixed starting values, and each is kept in a typed
// member and registered through AddParameter in one expression. The order of those calls is the
// order of registration, so moving or inserting one shifts the parameters after it. The class id
// here is what the filter reports as its own.
inline cAuid const kKindsClass("0d1e5e00-0000-4000-8000-00000000000c", "test");

class cKindsFilter : public cFilter {
public:
    static constexpr cParameter::eDisplay kDefault = cParameter::eDisplayDefault;

    explicit cKindsFilter(cStack* stack) : cFilter(stack, cWString(L"TestKinds"), cWString(L"Test Kinds"), true)
    {
        // Values and names are parallel lists: the name at an index belongs to the value at that
        // index, so Open is 1 and Close is 2. Extend both together.
        cArray<int> values;
        values.Append(1);
        values.Append(2);
        cArray<cWString> names;
        names.Append(cWString(L"Open"));
        names.Append(cWString(L"Close"));
        // The four bounds differ and rise from softness in to softness out, so a test can tell
        // them apart if two are swapped.
        cColorChannelRange band;
        band.softnessIn = 0.1;
        band.toleranceIn = 0.2;
        band.toleranceOut = 0.3;
        band.softnessOut = 0.4;
        band.active = true;
        cFontInfo font;
        font.name = cWString(L"Serif");
        font.id = 3;

        AddParameter(flag = new cParameterBool(this, cWString(L"Switch"), false, false, 0, kDefault, cWString()));
        AddParameter(action = new cParameterAction(this, cWString(), 0, values, names, kDefault, cWString()));
        // The values and the names come from two functions and are matched by position, as with
        // the action above.
        AddParameter(mode = new cParameterEnum<eBlendingModesRGBA>(this, cWString(L"Mode"), kBlendingBlend,
                                                                    GetBlendingModesRGBAValues(),
                                                                    GetBlendingModesRGBANames(), kDefault,
                                                                    cWString()));
        AddParameter(count = new cParameterInteger(this, cWString(L"Count"), 0, false, 0, kDefault, cWString(),
                                                   cWString()));
        // Unlike the plain integer before it, this one has limits: it starts at 5 within 0 to 10,
        // with room to move either way.
        AddParameter(steps = new cParameterBoundedInteger(this, cWString(L"Steps"), 5, 0, 10, false, 0, kDefault,
                                                          cWString(), cWString()));
        AddParameter(centre = new cParameterPoint2(this, cWString(L"Centre"), cPathPoint2D{1, 2, 0}, false, 0,
                                                   kDefault, cWString()));
        AddParameter(spot = new cParameterPoint3(this, cWString(L"Spot"), cPathPoint3D{}, false, 0, kDefault,
                                                 cWString()));
        AddParameter(heading = new cParameterRotationH(this, cWString(L"Heading"), cRotationAlign{}, false, 0,
                                                       kDefault, cWString()));
        AddParameter(pitch = new cParameterRotationP(this, cWString(L"Pitch"), cRotationAlign{}, false, 0, kDefault,
                                                     cWString()));
        AddParameter(bank = new cParameterRotationB(this, cWString(L"Bank"), cRotationAlign{}, false, 0, kDefault,
                                                    cWString()));
        AddParameter(tint = new cParameterColor(this, cWString(L"Tint"), nPixel::Make(255, 10, 20, 30), false, 0,
                                                kDefault, cWString()));
        // The same colour numbers as the tint, but with alpha 40 instead of 255. No channel
        // exceeds the alpha, so the pixel is valid with its channels multiplied by alpha.
        AddParameter(fill = new cParameterColorAlpha(this, cWString(L"Fill"), nPixel::Make(40, 10, 20, 30), false,
                                                     0, kDefault, cWString()));
        // The default display gives a range the ramp widget, so this one has gadgets, unlike the
        // ranges of the keyer in the widget tests.
        AddParameter(range = new cParameterColorChannelRange(this, cWString(L"Range"), band, false, kDefault,
                                                             cWString()));
        // The picker is added without a call to SetChannels, so this constructor does not tie it
        // to the range above.
        AddParameter(picker = new cParameterColorRangePicker(this, kDefault, cWString()));
        AddParameter(typeface = new cParameterFont(this, cWString(L"Font"), font, kDefault, cWString()));
        AddParameter(ramp = new cParameterGradient(this, cWString(L"Ramp"), cGradient(0), true, 0, kDefault,
                                                   cWString()));
        AddParameter(stroke = new cParameterStroke(this, kDefault));
        AddParameter(start = new cParameterTimeCode(this, cWString(L"Start"), 25, true, 0, kDefault, cWString()));
        // A second time code that differs from the first in its starting value, 0 against 25, and
        // in the flag after it, so one filter covers both settings.
        AddParameter(offset = new cParameterTimeCode(this, cWString(L"Offset"), 0, false, 0, kDefault, cWString()));
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kKindsClass; }
    cAuid BinAUID() const override { return kTestBin; }
    // Together with IsInPlace returning true, the empty body means that the image passes through
    // unchanged.
    void Render(RGBABlock*, cRenderContext const&) override {}

    // These pointers have no initial value of their own; the constructor body sets them all. A new
    // kind needs both a member here and an AddParameter call there.
    cParameterBool* flag;
    cParameterAction* action;
    cParameterEnum<eBlendingModesRGBA>* mode;
    cParameterInteger* count;
    cParameterBoundedInteger* steps;
    cParameterPoint2* centre;
    cParameterPoint3* spot;
    cParameterRotationH* heading;
    cParameterRotationP* pitch;
    cParameterRotationB* bank;
    cParameterColor* tint;
    cParameterColorAlpha* fill;
    cParameterColorChannelRange* range;
    cParameterColorRangePicker* picker;
    cParameterFont* typeface;
    cParameterGradient* ramp;
    cParameterStroke* stroke;
    cParameterTimeCode* start;
    cParameterTimeCode* offset;
};

} // namespace nStackTest
