// Transfer functions: value curves y = f(x), mostly over the unit interval, that
// are built, summed, multiplied and composed, evaluated and drawn into images.
//
// cTransferFunction is a value handle owning one cTransferFunctionBase object;
// copying a handle clones that object, so two handles never share one. An empty
// handle must not be evaluated, assigned through Assign or used as an operand.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

class cTransferFunctionBase {
public:
    virtual ~cTransferFunctionBase() = default;
    virtual cTransferFunctionBase* Clone() const = 0;
    // Parameter setters; a class overrides only the forms that set its own
    // parameters, the others do nothing.
    virtual void Assign(double) {}
    virtual void Assign(double, double) {}
    virtual void Assign(double, double, double) {}
    virtual void Assign(double, double, double, double) {}
    virtual void Assign(int, const double*, const double*) {}
    virtual double Eval(double x) = 0;
};

// Two owned operands, first then second.
class cTransferFunctionBinaryBase : public cTransferFunctionBase {
public:
    cTransferFunctionBinaryBase(cTransferFunctionBase* f, cTransferFunctionBase* g) : mF(f), mG(g) {}
    ~cTransferFunctionBinaryBase() override;
    cTransferFunctionBinaryBase(const cTransferFunctionBinaryBase&) = delete;
    cTransferFunctionBinaryBase& operator=(const cTransferFunctionBinaryBase&) = delete;

protected:
    cTransferFunctionBase* mF;
    cTransferFunctionBase* mG;
};

// v for every x.
class cTransferFunctionConstant : public cTransferFunctionBase {
public:
    explicit cTransferFunctionConstant(double v) : mValue(v) {}
    ~cTransferFunctionConstant() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(double v) override { mValue = v; }
    double Eval(double x) override;

private:
    double mValue;
};

// (x - 0.5) * c + 0.5, not clamped.
class cTransferFunctionContrast : public cTransferFunctionBase {
public:
    explicit cTransferFunctionContrast(double c) : mContrast(c) {}
    ~cTransferFunctionContrast() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(double c) override { mContrast = c; }
    double Eval(double x) override;

private:
    double mContrast;
};

// x^e with e = ln b / ln 0.5; 0 for x < 0. Needs b > 0.
class cTransferFunctionBias : public cTransferFunctionBase {
public:
    explicit cTransferFunctionBias(double b);
    ~cTransferFunctionBias() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(double b) override;
    double Eval(double x) override;

private:
    double mBias;
    double mExponent;
};

// Symmetric gain curve with e = ln(1 - g) / ln 0.5; 0 below 0, 1 above 1. Needs g < 1.
class cTransferFunctionGain : public cTransferFunctionBase {
public:
    explicit cTransferFunctionGain(double g);
    ~cTransferFunctionGain() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(double g) override;
    double Eval(double x) override;

private:
    double mGain;
    double mExponent;
};

// The points of a poly-line or spline: a count and two owned arrays.
class cTransferFunctionPoints {
public:
    cTransferFunctionPoints(int n, const double* xs, const double* ys);
    ~cTransferFunctionPoints();
    cTransferFunctionPoints(const cTransferFunctionPoints&) = delete;
    cTransferFunctionPoints& operator=(const cTransferFunctionPoints&) = delete;

    // The arrays must not be this object's own.
    void Assign(int n, const double* xs, const double* ys);
    // Straight pieces from (0, 0) through the points (xs ascending) to (1, 1);
    // inputs outside [0, 1] give 0 or 1. With no points: the identity on [0, 1].
    double Eval(double x) const;

    int mCount;
    double* mXs;
    double* mYs;
};

class cTransferFunctionPolyLine : public cTransferFunctionBase {
public:
    cTransferFunctionPolyLine(int n, const double* xs, const double* ys) : mPoints(n, xs, ys) {}
    ~cTransferFunctionPolyLine() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(int n, const double* xs, const double* ys) override { mPoints.Assign(n, xs, ys); }
    double Eval(double x) override;

private:
    cTransferFunctionPoints mPoints;
};

// Evaluates exactly as the poly-line (straight pieces, not a smooth curve).
class cTransferFunctionSpline : public cTransferFunctionBase {
public:
    cTransferFunctionSpline(int n, const double* xs, const double* ys) : mPoints(n, xs, ys) {}
    ~cTransferFunctionSpline() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(int n, const double* xs, const double* ys) override { mPoints.Assign(n, xs, ys); }
    double Eval(double x) override;

private:
    cTransferFunctionPoints mPoints;
};

// 1 below a, 0 above b, a smooth fall between. Needs a < b.
class cTransferFunctionShadowRange : public cTransferFunctionBase {
public:
    cTransferFunctionShadowRange(double a, double b) : mA(a), mB(b) {}
    ~cTransferFunctionShadowRange() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(double a, double b) override
    {
        mA = a;
        mB = b;
    }
    double Eval(double x) override;

private:
    double mA, mB;
};

// Rises over [a, b], holds 1 over [b, c], falls over [c, d]. Needs a < b, c < d.
class cTransferFunctionMidToneRange : public cTransferFunctionBase {
public:
    cTransferFunctionMidToneRange(double a, double b, double c, double d) : mA(a), mB(b), mC(c), mD(d) {}
    ~cTransferFunctionMidToneRange() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(double a, double b, double c, double d) override
    {
        mA = a;
        mB = b;
        mC = c;
        mD = d;
    }
    double Eval(double x) override;

private:
    double mA, mB, mC, mD;
};

// 0 below a, 1 above b, a smooth rise between. Needs a < b.
class cTransferFunctionHighlightRange : public cTransferFunctionBase {
public:
    cTransferFunctionHighlightRange(double a, double b) : mA(a), mB(b) {}
    ~cTransferFunctionHighlightRange() override = default;
    cTransferFunctionBase* Clone() const override;
    using cTransferFunctionBase::Assign;
    void Assign(double a, double b) override
    {
        mA = a;
        mB = b;
    }
    double Eval(double x) override;

private:
    double mA, mB;
};

// f(x) + g(x)
class cTransferFunctionSum : public cTransferFunctionBinaryBase {
public:
    using cTransferFunctionBinaryBase::cTransferFunctionBinaryBase;
    ~cTransferFunctionSum() override = default;
    cTransferFunctionBase* Clone() const override;
    double Eval(double x) override;
};

// f(x) - g(x)
class cTransferFunctionSub : public cTransferFunctionBinaryBase {
public:
    using cTransferFunctionBinaryBase::cTransferFunctionBinaryBase;
    ~cTransferFunctionSub() override = default;
    cTransferFunctionBase* Clone() const override;
    double Eval(double x) override;
};

// f(x) * g(x)
class cTransferFunctionMul : public cTransferFunctionBinaryBase {
public:
    using cTransferFunctionBinaryBase::cTransferFunctionBinaryBase;
    ~cTransferFunctionMul() override = default;
    cTransferFunctionBase* Clone() const override;
    double Eval(double x) override;
};

// f(g(x))
class cTransferFunctionCompose : public cTransferFunctionBinaryBase {
public:
    using cTransferFunctionBinaryBase::cTransferFunctionBinaryBase;
    ~cTransferFunctionCompose() override = default;
    cTransferFunctionBase* Clone() const override;
    double Eval(double x) override;
};

class cTransferFunction {
public:
    enum Type {
        eConstant = 1,
        eContrast = 3,
        eBias = 4,
        eGain = 5,
        ePolyLine = 6,
        eSpline = 7,
        eShadowRange = 8,
        eMidToneRange = 9,
        eHighlightRange = 10,
    };

    cTransferFunction() : mFunction(nullptr) {}
    // Constant, contrast, bias or gain; any other type gives an empty handle.
    cTransferFunction(Type t, double p);
    // Shadow or highlight range; any other type gives an empty handle.
    cTransferFunction(Type t, double a, double b);
    // Mid-tone range; any other type gives an empty handle.
    cTransferFunction(Type t, double a, double b, double c, double d);
    // Poly-line or spline through n points, copied; any other type gives an empty handle.
    cTransferFunction(Type t, int n, const double* xs, const double* ys);
    cTransferFunction(const cTransferFunction& other);
    ~cTransferFunction();
    cTransferFunction& operator=(const cTransferFunction& other);

    bool IsEmpty() const { return mFunction == nullptr; }

    void Assign(double p) { mFunction->Assign(p); }
    void Assign(double a, double b) { mFunction->Assign(a, b); }
    void Assign(double a, double b, double c, double d) { mFunction->Assign(a, b, c, d); }
    void Assign(int n, const double* xs, const double* ys) { mFunction->Assign(n, xs, ys); }

    double operator()(double x) const { return mFunction->Eval(x); }

    // Draws the graph of the samples i = 0 .. count - 1 (x = i / (count - 1), only
    // those within [from, to]) one pixel wide in column x + i, rows y + 2 (value 1)
    // to y + height + 1 (value 0), joining neighbouring samples by vertical runs.
    // Pixels are written unblended; pixels outside the block are skipped.
    void DrawTF(RGBABlock* block, const Pixel& colour, int count, int height, int x, int y, double from,
                double to) const;

    friend cTransferFunction operator+(const cTransferFunction& f, const cTransferFunction& g);
    friend cTransferFunction operator-(const cTransferFunction& f, const cTransferFunction& g);
    friend cTransferFunction operator*(const cTransferFunction& f, const cTransferFunction& g);
    friend cTransferFunction O(const cTransferFunction& f, const cTransferFunction& g);

private:
    explicit cTransferFunction(cTransferFunctionBase* function) : mFunction(function) {}

    cTransferFunctionBase* mFunction;
};

// The composition f o g: g applied first.
cTransferFunction O(const cTransferFunction& f, const cTransferFunction& g);
