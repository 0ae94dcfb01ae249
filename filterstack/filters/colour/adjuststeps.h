// The hue turn of Colour adjust's one-pass rows on K groups of straight
// colours side by side, written once for every vector width. Each step is the
// generic kernel's (adjustkernel.h) in the same order of operations, so every
// rounding is the same.
//
// Only for the files that build the rows for an instruction set, inside their
// unnamed namespace, after they define for it: V<K> (K float vectors, .v[k]),
// M<K> (K lane masks), Set, Add, Sub, Mul, Div, Min, Max (vectors and floats
// alike), Floor, the comparisons Eq (of two vectors) and Lt, Le, Ge (of a
// vector with a number), Select (mask lanes take the first), AddWhere and
// SubWhere (a + c, a - c in the mask lanes, a in the others),
// OneOrDifference (1 in the mask lanes, a - b in the others), and
// ADJUST_INLINE, ADJUST_LAMBDA_INLINE. Built without contracted products.
//
// What the comparisons meet: Eq only whole numbers from conversions of
// integers (never -0 nor NaN); Lt, Le and Ge never NaN.
#pragma once

template <int K>
struct cRGB {
    V<K> r, g, b;
    V<K> max, min; // of r, g and b as the saturation remap leaves them (Rotate passes them on)
};

// The byte of v: v × 255 truncated and held within 0 .. 255. What the hue
// turn makes of a colour that is not grey lies within 0 .. 1 up to rounding
// far below 1 / 255 (p, q and the slopes between them), so v × 255 lies
// within -1 .. 256 and its conversion toward zero (Colours) is that byte
// already: the truncation and the bounds are left to it.
template <int K>
ADJUST_INLINE V<K> Byte(V<K> v)
{
    return Mul(v, 255.0f);
}

// One channel of the hue turn at an angle within 0 .. 360: rising from p to q
// below 60, q to 180, falling to p until 240, then p (the byte of each, to be
// converted toward zero).
template <int K>
ADJUST_INLINE V<K> HueChannel(V<K> p, V<K> qp, V<K> byteP, V<K> byteQ, V<K> angle)
{
    M<K> const rising = Lt(angle, 60.0f);
    V<K> const along = Select(rising, angle, Sub(240.0f, angle));
    V<K> const slope = Byte(Add(p, Mul(Mul(qp, along), 0.016666668f)));
    return Select(rising, slope, Select(Lt(angle, 180.0f), byteQ, Select(Lt(angle, 240.0f), slope, byteP)));
}

template <int K>
ADJUST_INLINE cRGB<K> Rotate(cRGB<K> const& in, V<K> turn)
{
    // Multiplying by u keeps the order of the channels and sets none equal,
    // so the largest and smallest scaled channels are those of in scaled.
    M<K> const grey = Eq(in.max, in.min);
    float const u = 0.003921569f;
    V<K> const r = Mul(in.r, u), g = Mul(in.g, u), b = Mul(in.b, u);
    V<K> const max = Mul(in.max, u), min = Mul(in.min, u);
    V<K> const one = Set<K>(1.0f);
    V<K> const l = Mul(Add(max, min), 0.5f);
    V<K> const d = OneOrDifference(grey, max, min);
    M<K> const dark = Le(l, 0.5f);
    V<K> const s = Div(d, Select(grey, one, Select(dark, Add(max, min), Sub(Sub(2.0f, max), min))));
    M<K> const redMax = Eq(in.r, in.max);
    M<K> const greenMax = Eq(in.g, in.max);
    V<K> const over = Div(Select(redMax, Sub(g, b), Select(greenMax, Sub(b, r), Sub(r, g))), d);
    // over + 0 is over (or +0 for -0, which the steps below treat alike).
    V<K> deg = Mul(Add(over, Select(redMax, Set<K>(0.0f), Select(greenMax, 2.0f, 4.0f))), 60.0f);
    deg = AddWhere(Lt(deg, 0.0f), deg, 360.0f);
    V<K> h = Mul(deg, 1.0f / 360.0f);
    h = SubWhere(Ge(h, 1.0f), h, 1.0f);
    V<K> const t = Add(h, turn);
    // 0 <= hd <= 360: red's angle is never below 0, blue's never 360 or more.
    V<K> const hd = Mul(Sub(t, Floor(t)), 360.0f);
    V<K> const q = Select(dark, Mul(l, Add(one, s)), Sub(Add(l, s), Mul(l, s)));
    V<K> const p = Sub(Add(l, l), q);
    V<K> const qp = Sub(q, p), byteP = Byte(p), byteQ = Byte(q);
    V<K> const red = Add(hd, 120.0f), blue = Sub(hd, 120.0f);
    V<K> const redAngle = SubWhere(Ge(red, 360.0f), red, 360.0f);
    V<K> const greenAngle = SubWhere(Ge(hd, 360.0f), hd, 360.0f);
    V<K> const blueAngle = AddWhere(Lt(blue, 0.0f), blue, 360.0f);
    return {Select(grey, in.r, HueChannel(p, qp, byteP, byteQ, redAngle)),
            Select(grey, in.g, HueChannel(p, qp, byteP, byteQ, greenAngle)),
            Select(grey, in.b, HueChannel(p, qp, byteP, byteQ, blueAngle)), in.max, in.min};
}
