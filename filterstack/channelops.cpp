#include "filterstack/channelops.h"

#include "core/pixel.h"

#include <cmath>
#include <cstring>

namespace nFilterStack::nChannel {

namespace {

// The forms a list writes a value in: the kinds that write the same bytes share one.
enum class eValueForm { kNone, kInt, kDouble, kPixel, kPoint, kRotation };

eValueForm FormOf(int kind)
{
    switch (kind) {
    case kKeyInt:
    case kKeyStepped:
        return eValueForm::kInt;
    case kKeyScalar:
        return eValueForm::kDouble;
    case kKeyColour:
    case kKeyPixel:
        return eValueForm::kPixel;
    case kKeyPoint:
        return eValueForm::kPoint;
    case kKeyRotation:
        return eValueForm::kRotation;
    default:
        return eValueForm::kNone;
    }
}

std::size_t FormSize(eValueForm form)
{
    switch (form) {
    case eValueForm::kInt:
        return sizeof(int);
    case eValueForm::kDouble:
        return sizeof(double);
    case eValueForm::kPixel:
        return sizeof(Pixel);
    case eValueForm::kPoint:
        return 3 * sizeof(double);
    case eValueForm::kRotation:
        return 4 * sizeof(double);
    case eValueForm::kNone:
        break;
    }
    return 0;
}

// Truncated toward zero into the range of an int; 0 for NaN.
int TruncatedInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// Room for a value of any kind the list may hold.
union cValueRoom {
    int i;
    double d[4];
    Pixel pixel;
    unsigned char bytes[64];
};

} // namespace

bool ReadKind(KeyList* l, int id, bool atTime, double time, int kind, void* out)
{
    eValueForm const asked = FormOf(kind);
    if (!l || id == 0 || asked == eValueForm::kNone)
        return false;
    KeyParams const* p = l->ops.getkeyparam ? l->ops.getkeyparam(l, id) : nullptr;
    // A list that does not show its records writes the asked form, at most.
    eValueForm const held = p ? FormOf(p->type) : asked;
    cValueRoom value{};
    if ((atTime ? l->ops.getvalpos(l, id, time, value.bytes) : l->ops.getval(l, id, value.bytes)) == 0)
        return false;
    if (held == asked) {
        std::memcpy(out, value.bytes, FormSize(asked));
        return true;
    }
    if (asked == eValueForm::kInt && held == eValueForm::kDouble) {
        int const v = TruncatedInt(value.d[0]);
        std::memcpy(out, &v, sizeof v);
        return true;
    }
    if (asked == eValueForm::kDouble && held == eValueForm::kInt) {
        double const v = value.i;
        std::memcpy(out, &v, sizeof v);
        return true;
    }
    return false;
}

} // namespace nFilterStack::nChannel
