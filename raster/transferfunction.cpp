/*
 * Evaluates value curves held as trees of heap nodes behind a value handle. Leaf nodes compute a
 * formula from their parameters; two-operand nodes own two subtrees and either combine their
 * results or feed one into the other. The handle's constructors choose the node class from the
 * type and the parameters given, and its operators clone both operands, so a result shares no
 * nodes with them and can be deleted on its own. DrawTF evaluates the tree at evenly spaced inputs
 * and joins successive samples into a line.
 */
#include "raster/transferfunction.h"

#include <cmath>
#include <cstddef>

#include "raster/rgbablock.h"

namespace {

// The smooth step s^2 (3 - 2s).
double SmoothStep(double s)
{
    // The slope is 0 at both ends, so the ranges meet their flat parts without a kink. Callers
    // pass s within 0 to 1; 0.25 gives 0.15625.
    return s * s * (3.0 - 2.0 * s);
}

double* CopyValues(int n, const double* values)
{
    // A null array thus goes with a point count of 0, and delete[] accepts it.
    if (n <= 0)
        return nullptr;
    double* copy = new double[n];
    for (int i = 0; i < n; ++i)
        copy[i] = values[i];
    return copy;
}

} // namespace

// --- Operands --------------------------------------------------------------

cTransferFunctionBinaryBase::~cTransferFunctionBinaryBase()
{
    // The virtual destructor carries the deletion down through nested operands. One node must not
    // serve as both operands, or it would be deleted twice.
    delete mF;
    delete mG;
}

// --- Constant, contrast, bias, gain ------------------------------------------

cTransferFunctionBase* cTransferFunctionConstant::Clone() const
{
    return new cTransferFunctionConstant(mValue);
}

double cTransferFunctionConstant::Eval(double)
{
    return mValue;
}

cTransferFunctionBase* cTransferFunctionContrast::Clone() const
{
    return new cTransferFunctionContrast(mContrast);
}

double cTransferFunctionContrast::Eval(double x)
{
    // Pivots about 0.5: with contrast 2, an input of 0.75 gives 1.0 and an input of 1.0 gives 1.5.
    return (x - 0.5) * mContrast + 0.5;
}

cTransferFunctionBias::cTransferFunctionBias(double b)
{
    Assign(b);
}

void cTransferFunctionBias::Assign(double b)
{
    mBias = b;
    // Chosen so that an input of 0.5 yields b: b 0.25 gives exponent 2, and 0.5 squared is 0.25.
    // It is stored to spare Eval the logarithms, so both fields must change together; mBias is
    // what Clone passes on.
    mExponent = std::log(b) / std::log(0.5);
}

cTransferFunctionBase* cTransferFunctionBias::Clone() const
{
    return new cTransferFunctionBias(mBias);
}

double cTransferFunctionBias::Eval(double x)
{
    // A negative base with a fractional exponent would make pow return NaN. Inputs above 1 are not
    // limited.
    if (x < 0.0)
        return 0.0;
    return std::pow(x, mExponent);
}

cTransferFunctionGain::cTransferFunctionGain(double g)
{
    Assign(g);
}

void cTransferFunctionGain::Assign(double g)
{
    mGain = g;
    // With g 0.75 the exponent is 2, so Eval gives 0.125 at 0.25 and 0.875 at 0.75, mirrored about
    // the midpoint. A g of 0.5 gives the identity on the unit interval.
    mExponent = std::log(1.0 - g) / std::log(0.5);
}

cTransferFunctionBase* cTransferFunctionGain::Clone() const
{
    return new cTransferFunctionGain(mGain);
}

double cTransferFunctionGain::Eval(double x)
{
    if (x < 0.0)
        return 0.0;
    if (x < 0.5)
        return 0.5 * std::pow(2.0 * x, mExponent);
    // Beyond 1 the base 2 - 2x below would be negative, so this test has to come first.
    if (x > 1.0)
        return 1.0;
    return 1.0 - 0.5 * std::pow(2.0 - 2.0 * x, mExponent);
}

// --- Poly-line and spline ----------------------------------------------------

cTransferFunctionPoints::cTransferFunctionPoints(int n, const double* xs, const double* ys)
    : mCount(n > 0 ? n : 0), mXs(CopyValues(n, xs)), mYs(CopyValues(n, ys))
{
}

cTransferFunctionPoints::~cTransferFunctionPoints()
{
    delete[] mXs;
    delete[] mYs;
}

void cTransferFunctionPoints::Assign(int n, const double* xs, const double* ys)
{
    // Both copies are complete before the old arrays are released, so an allocation that throws
    // leaves the current points in place.
    double* newXs = CopyValues(n, xs);
    double* newYs = CopyValues(n, ys);
    delete[] mXs;
    delete[] mYs;
    mXs = newXs;
    mYs = newYs;
    mCount = n > 0 ? n : 0;
}

double cTransferFunctionPoints::Eval(double x) const
{
    // These limits hold whatever the first and last points are; a point's own value counts at 0 or
    // 1 only when the input is exactly there.
    if (x > 1.0)
        return 1.0;
    if (x < 0.0)
        return 0.0;
    const int n = mCount;
    if (n < 1)
        return x;
    if (x == 0.0 && mXs[0] == 0.0)
        return mYs[0];
    // Without this, a last point at 1 would lead to 0 divided by 0 in the closing piece below.
    if (x == 1.0 && mXs[n - 1] == 1.0)
        return mYs[n - 1];
    // The piece from the origin. For points (0.2, 0.1) and (0.6, 0.9), an input of 0.1 gives 0.05;
    // the closing piece towards (1, 1) gives 0.95 at 0.8.
    if (x < mXs[0])
        return (x / mXs[0]) * mYs[0];
    if (x >= mXs[n - 1])
        return (x - mXs[n - 1]) / (1.0 - mXs[n - 1]) * (1.0 - mYs[n - 1]) + mYs[n - 1];
    // Finds the first point beyond x, so the divisor below is positive even where two points share
    // an x, and the piece then starts at the later of them. With the points above, 0.4 gives 0.5.
    int k = 1;
    while (k < n - 1 && !(mXs[k] > x))
        ++k;
    return (x - mXs[k - 1]) / (mXs[k] - mXs[k - 1]) * (mYs[k] - mYs[k - 1]) + mYs[k - 1];
}

cTransferFunctionBase* cTransferFunctionPolyLine::Clone() const
{
    return new cTransferFunctionPolyLine(mPoints.mCount, mPoints.mXs, mPoints.mYs);
}

double cTransferFunctionPolyLine::Eval(double x)
{
    return mPoints.Eval(x);
}

cTransferFunctionBase* cTransferFunctionSpline::Clone() const
{
    return new cTransferFunctionSpline(mPoints.mCount, mPoints.mXs, mPoints.mYs);
}

double cTransferFunctionSpline::Eval(double x)
{
    return mPoints.Eval(x);
}

// --- Ranges ------------------------------------------------------------------

cTransferFunctionBase* cTransferFunctionShadowRange::Clone() const
{
    return new cTransferFunctionShadowRange(mA, mB);
}

double cTransferFunctionShadowRange::Eval(double x)
{
    if (x < mA)
        return 1.0;
    if (x > mB)
        return 0.0;
    // The bounds themselves reach this line and give exactly 1 and 0. With a 0.2 and b 0.4, an
    // input of 0.25 gives 0.84375.
    return 1.0 - SmoothStep((x - mA) / (mB - mA));
}

cTransferFunctionBase* cTransferFunctionHighlightRange::Clone() const
{
    return new cTransferFunctionHighlightRange(mA, mB);
}

double cTransferFunctionHighlightRange::Eval(double x)
{
    if (x < mA)
        return 0.0;
    if (x > mB)
        return 1.0;
    // For the same bounds this and the shadow range add up to 1.
    return SmoothStep((x - mA) / (mB - mA));
}

cTransferFunctionBase* cTransferFunctionMidToneRange::Clone() const
{
    return new cTransferFunctionMidToneRange(mA, mB, mC, mD);
}

double cTransferFunctionMidToneRange::Eval(double x)
{
    // The rising side is tested first, so it wins if the two slopes overlap. With bounds 0.2, 0.4,
    // 0.6 and 0.8, an input of 0.3 gives 0.5, 0.5 gives 1 and 0.65 gives 0.84375.
    if (x < mB) {
        if (x < mA)
            return 0.0;
        return SmoothStep((x - mA) / (mB - mA));
    }
    if (x < mC)
        return 1.0;
    if (x > mD)
        return 0.0;
    return 1.0 - SmoothStep((x - mC) / (mD - mC));
}

// --- Two-operand nodes ---------------------------------------------------------

cTransferFunctionBase* cTransferFunctionSum::Clone() const
{
    // Clones both subtrees in full, so the copy can be reassigned or deleted without touching this
    // node. The other two-operand classes do the same.
    cTransferFunctionBase* f = mF->Clone();
    return new cTransferFunctionSum(f, mG->Clone());
}

double cTransferFunctionSum::Eval(double x)
{
    return mF->Eval(x) + mG->Eval(x);
}

cTransferFunctionBase* cTransferFunctionSub::Clone() const
{
    cTransferFunctionBase* f = mF->Clone();
    return new cTransferFunctionSub(f, mG->Clone());
}

double cTransferFunctionSub::Eval(double x)
{
    return mF->Eval(x) - mG->Eval(x);
}

cTransferFunctionBase* cTransferFunctionMul::Clone() const
{
    cTransferFunctionBase* f = mF->Clone();
    return new cTransferFunctionMul(f, mG->Clone());
}

double cTransferFunctionMul::Eval(double x)
{
    return mF->Eval(x) * mG->Eval(x);
}

cTransferFunctionBase* cTransferFunctionCompose::Clone() const
{
    cTransferFunctionBase* f = mF->Clone();
    return new cTransferFunctionCompose(f, mG->Clone());
}

double cTransferFunctionCompose::Eval(double x)
{
    // The inner result is passed on unclamped, so the outer function can receive values outside 0
    // to 1 and applies its own limits, if it has them.
    return mF->Eval(mG->Eval(x));
}

// --- Handle --------------------------------------------------------------------

cTransferFunction::cTransferFunction(Type t, double p) : mFunction(nullptr)
{
    switch (t) {
    case eConstant:
        mFunction = new cTransferFunctionConstant(p);
        break;
    case eContrast:
        mFunction = new cTransferFunctionContrast(p);
        break;
    case eBias:
        mFunction = new cTransferFunctionBias(p);
        break;
    case eGain:
        mFunction = new cTransferFunctionGain(p);
        break;
    // A type that does not match this parameter list leaves mFunction null, which IsEmpty reports.
    default:
        break;
    }
}

cTransferFunction::cTransferFunction(Type t, double a, double b) : mFunction(nullptr)
{
    if (t == eShadowRange)
        mFunction = new cTransferFunctionShadowRange(a, b);
    else if (t == eHighlightRange)
        mFunction = new cTransferFunctionHighlightRange(a, b);
}

cTransferFunction::cTransferFunction(Type t, double a, double b, double c, double d) : mFunction(nullptr)
{
    if (t == eMidToneRange)
        mFunction = new cTransferFunctionMidToneRange(a, b, c, d);
}

cTransferFunction::cTransferFunction(Type t, int n, const double* xs, const double* ys) : mFunction(nullptr)
{
    if (t == ePolyLine)
        mFunction = new cTransferFunctionPolyLine(n, xs, ys);
    else if (t == eSpline)
        mFunction = new cTransferFunctionSpline(n, xs, ys);
}

cTransferFunction::cTransferFunction(const cTransferFunction& other)
    : mFunction(other.mFunction ? other.mFunction->Clone() : nullptr)
{
}

cTransferFunction::~cTransferFunction()
{
    delete mFunction;
}

cTransferFunction& cTransferFunction::operator=(const cTransferFunction& other)
{
    // Without this check, self-assignment would delete the function and then clone the deleted
    // object.
    if (this == &other)
        return *this;
    delete mFunction;
    mFunction = other.mFunction ? other.mFunction->Clone() : nullptr;
    return *this;
}

cTransferFunction operator+(const cTransferFunction& f, const cTransferFunction& g)
{
    // The new node takes ownership of its operands, hence the clones; this also lets f and g be
    // the same handle. Neither may be empty, as mFunction is used unchecked.
    cTransferFunctionBase* a = f.mFunction->Clone();
    return cTransferFunction(new cTransferFunctionSum(a, g.mFunction->Clone()));
}

cTransferFunction operator-(const cTransferFunction& f, const cTransferFunction& g)
{
    cTransferFunctionBase* a = f.mFunction->Clone();
    return cTransferFunction(new cTransferFunctionSub(a, g.mFunction->Clone()));
}

cTransferFunction operator*(const cTransferFunction& f, const cTransferFunction& g)
{
    cTransferFunctionBase* a = f.mFunction->Clone();
    return cTransferFunction(new cTransferFunctionMul(a, g.mFunction->Clone()));
}

cTransferFunction O(const cTransferFunction& f, const cTransferFunction& g)
{
    cTransferFunctionBase* a = f.mFunction->Clone();
    // The clone of f goes first because the compose node applies its first operand to the result
    // of its second.
    return cTransferFunction(new cTransferFunctionCompose(a, g.mFunction->Clone()));
}

// --- Drawing -------------------------------------------------------------------

namespace {

// Sets the pixel (x, y) when it lies inside the block.
inline void Plot(RGBABlock* block, int x, int y, Pixel colour)
{
    if (x < 0 || y < 0 || x >= block->width || y >= block->height || !block->pixels)
        return;
    // The cast makes the multiplication run in pointer width, so a large block does not overflow
    // int.
    block->pixels[std::ptrdiff_t(y) * block->width + x] = colour;
}

// Rows from..to (either order) of one column.
inline void PlotRun(RGBABlock* block, int x, int from, int to, Pixel colour)
{
    if (from > to) {
        int t = from;
        from = to;
        to = t;
    }
    for (int r = from; r <= to; ++r)
        Plot(block, x, r, colour);
}

// The graph row of a value: height - trunc(height * v) - 1, within 0 .. height - 1.
int GraphRow(double v, int height)
{
    // Worked in double so that extreme values are limited before the conversion to int. With
    // height 100, a value of 0 gives row 99, 0.5 gives 49, and 1 gives -1, which becomes 0. NaN
    // lands on the bottom row.
    double r = double(height) - std::trunc(double(height) * v) - 1.0;
    if (!(r >= 0.0)) // below the top, or not a number
        return r < 0.0 ? 0 : height - 1;
    if (r > double(height - 1))
        return height - 1;
    return int(r);
}

} // namespace

void cTransferFunction::DrawTF(RGBABlock* block, const Pixel& colour, int count, int height, int x, int y,
                               double from, double to) const
{
    if (count < 1 || height < 1 || !block)
        return;
    // Since colour is a reference, it could name a pixel of this block; the copy keeps the drawing
    // colour fixed while pixels are overwritten.
    const Pixel c = colour;
    const int top = y + 2;
    bool havePrevious = false;
    int p = 0;
    for (int i = 0; i < count; ++i) {
        // A single sample stands at 0.
        const double t = count > 1 ? double(i) / double(count - 1) : 0.0;
        // Skipped samples still use up their column, so narrowing the range does not move the
        // graph.
        if (t < from || t > to)
            continue;
        const int r = GraphRow(mFunction->Eval(t), height);
        const int column = x + i;
        if (!havePrevious) {
            Plot(block, column, top + r, c);
            havePrevious = true;
        } else {
            // A vertical gap is split between the two columns: the previous one covers about half,
            // and the current one the rest. From row 10 to row 5, h is 2, so the previous column
            // gets rows 10 to 8 and the current one 7 to 5.
            const int d = r > p ? r - p : p - r;
            const int h = d / 2;
            if (r <= p) {
                // False when the rows are equal. PlotRun accepts either order, so it would
                // otherwise draw an extra pixel below the line.
                if (p >= r + h + 1)
                    PlotRun(block, column - 1, top + p, top + r + h + 1, c);
                PlotRun(block, column, top + r + h, top + r, c);
            } else {
                // Neighbouring rows give h 0, and the reversed run would put a stray pixel above
                // the previous sample. From row 5 to row 10 the columns get rows 5 to 6 and 7 to
                // 10.
                if (h >= 1)
                    PlotRun(block, column - 1, top + p, top + p + h - 1, c);
                PlotRun(block, column, top + p + h, top + r, c);
            }
        }
        p = r;
    }
}
