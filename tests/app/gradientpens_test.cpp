// A change of the B pen, announced through the tools' hook that the shell
// installs, reaches the filters' gradient parameters.
#include "filterstack/parametergradient.h"
#include "tools/pens.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

namespace {

struct cCounter {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST(GradientPens, PenChangeReachesGradientParameters)
{
    Pixel const saved = BPen;
    nFilterStack::cParameterGradient ramp(nullptr, cWString(L"Ramp"), cGradient(0), true, 0,
                                          nFilterStack::cParameter::eDisplayDefault, cWString());
    cCounter heard;
    ramp.SetValueChangedCB(cFunctor0(&heard, &cCounter::Hit));
    BPen = nPixel::Make(255, 0, 200, 40);
    // What the tools' A/B notice calls of the shell.
    nToolHooks::GradientAllParametersABColorChange();
    cGradient const& g = ramp.Value();
    EXPECT_EQ(g.ColorPoints()[g.ColorPoints().Count() - 1].Color, BPen);
    EXPECT_EQ(heard.calls, 1);
    BPen = saved;
}

} // namespace
