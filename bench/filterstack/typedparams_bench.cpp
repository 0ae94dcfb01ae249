// RenderTime of one keyed parameter of each kind, between two keys.
#include "filterstack/filter.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parametercolorrange.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterrotation.h"
#include "filterstack/parametertimecode.h"
#include "keyframes/autokey.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace nFilterStack;

namespace {

// Measures how long a parameter takes to work out its value between keys. Filter() makes a filter
// holding the one parameter that the benchmark argument selects and sets keys at 0 and 100;
// BM_RenderTime then opens a render range over the same span and steps through it.
cAuid const kClass("0d1e5e00-0000-4000-8000-00000000000f", "bench");
constexpr cParameter::eDisplay kDefault = cParameter::eDisplayDefault;

class cOneParam : public cFilter {
public:
    cOneParam() : cFilter(nullptr, cWString(L"One"), cWString(L"One"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kClass; }
    cAuid BinAUID() const override { return kClass; }
    void Render(RGBABlock*, cRenderContext const&) override {}
};

std::unique_ptr<cOneParam> Filter(int kind)
{
    // The filter comes first because the parameter's constructor takes its address, which stays
    // the same when the unique_ptr is returned.
    auto f = std::make_unique<cOneParam>();
    cParameter* p = nullptr;
    switch (kind) {
    case 0: p = new cParameterBool(f.get(), cWString(L"B"), false, false, 0, kDefault, cWString()); break;
    case 1: p = new cParameterInteger(f.get(), cWString(L"I"), 0, false, 0, kDefault, cWString(), cWString()); break;
    case 2: p = new cParameterPoint2(f.get(), cWString(L"P"), cPathPoint2D{}, false, 0, kDefault, cWString()); break;
    case 3: p = new cParameterPoint3(f.get(), cWString(L"Q"), cPathPoint3D{}, false, 0, kDefault, cWString()); break;
    case 4: p = new cParameterRotationH(f.get(), cWString(L"R"), cRotationAlign{}, false, 0, kDefault, cWString()); break;
    case 5: p = new cParameterColorAlpha(f.get(), cWString(L"C"), 0, false, 0, kDefault, cWString()); break;
    case 6:
        p = new cParameterColorChannelRange(f.get(), cWString(L"G"), cColorChannelRange(), false, kDefault,
                                            cWString());
        break;
    default: p = new cParameterTimeCode(f.get(), cWString(L"T"), 0, false, 0, kDefault, cWString()); break;
    }
    f->AddParameter(p);
    // KeysStateKButton takes no time of its own, so SetKeyTime has to come before it. The times 0
    // and 100 are also the bounds of the render range below.
    f->SetKeyTime(0);
    p->KeysStateKButton();
    f->SetKeyTime(100);
    p->KeysStateKButton();
    return f;
}

void BM_RenderTime(benchmark::State& state)
{
    AutoCreateKey = 0;
    auto f = Filter(int(state.range(0)));
    cParameter* p = f->Parameter(0);
    f->BeginRenderRange(0, 100);
    double t = 0.0;
    for (auto _ : state) {
        p->RenderTime(t, t);
        // Goes 0, 1 up to 99, then 0.5, 1.5 up to 99.5 and back to 0.5. The time thus never passes
        // the second key, and after the first round it falls on half steps.
        t = t >= 99.0 ? 0.5 : t + 1.0;
    }
    f->EndRenderRange(0, 100);
}
// 0 bool, 1 integer, 2 2D point, 3 3D point, 4 rotation, 5 colour, 6 channel range, 7 time code.
BENCHMARK(BM_RenderTime)->DenseRange(0, 7);

} // namespace
