// The eight built-in gradients.
#include "colour/gradient/gradient.h"

#include "colour/gradient/gradienthooks.h"
#include "core/localstring.h"

namespace {

struct cStop {
    double pos;
    unsigned r, g, b;
};

// count says how many stops are read and must match the stops given, as a shorter row leaves the
// rest of the array zero-filled.
struct cBuiltIn {
    int text;
    int count;
    cStop stops[7];
};

// Built-ins 3 to 8: opaque colour points, alpha 255 at both ends.
const cBuiltIn kBuiltIns[] = {
    {21842, 2, {{0.0, 255, 255, 255}, {1.0, 0, 0, 0}}},
    {21844, 2, {{0.0, 255, 0, 0}, {1.0, 0, 0, 255}}},
    {21843, 3, {{0.0, 255, 0, 0}, {0.5, 0, 255, 0}, {1.0, 0, 0, 255}}},
    {21846, 3, {{0.0, 0, 0, 180}, {0.5, 255, 0, 0}, {1.0, 255, 255, 0}}},
    {21845, 3, {{0.0, 255, 255, 159}, {0.2, 0, 191, 255}, {1.0, 0, 0, 161}}},
    {21847,
     7,
     {{0.0, 255, 0, 0},
      {0.166, 255, 0, 255},
      {0.333, 0, 0, 255},
      {0.5, 0, 255, 255},
      {0.666, 0, 255, 0},
      {0.833, 255, 255, 0},
      {1.0, 255, 0, 0}}},
};

} // namespace

// Numbers 3 to 8 come from the table, 2 runs from the A pen at alpha 255 to the B pen at alpha 0,
// and every other number, 0 included, ends in SetToDefault. Each branch sets the name itself,
// since SetToDefault leaves it alone.
cGradient::cGradient(int n)
{
    cArray<GradientColorPoint> colours;
    cArray<GradientAlphaPoint> alphas;
    if (n == 2) {
        mName = cWString(GetLocalString(21841), cWString::eDefault);
        colours.Append({0.0, 0.5, ePointAPen, nGradientHooks::APen()});
        colours.Append({1.0, 0.5, ePointBPen, nGradientHooks::BPen()});
        alphas.Append({0.0, 0.5, 255});
        alphas.Append({1.0, 0.5, 0});
        (void)SetPoints(colours, alphas); // two points: within the bound
    } else if (n >= 3 && n <= 8) {
        // The order of the rows is the numbering, so moving a row changes which gradient a number
        // gives: n = 5 reads row 2, red over green to blue.
        const cBuiltIn& b = kBuiltIns[n - 3];
        mName = cWString(GetLocalString(b.text), cWString::eDefault);
        for (int i = 0; i < b.count; ++i) {
            const cStop& s = b.stops[i];
            colours.Append({s.pos, 0.5, ePointUser, nPixel::Make(255, s.r, s.g, s.b)});
        }
        alphas.Append({0.0, 0.5, 255});
        alphas.Append({1.0, 0.5, 255});
        (void)SetPoints(colours, alphas); // a built-in table: within the bound
    } else {
        mName = cWString(GetLocalString(21840), cWString::eDefault);
        SetToDefault();
    }
    mCurrent = mTypeC = mNoise = mDither = 0;
}
