/*
 * Writes and reads single channels of a key list through the function table in the list itself.
 * The Add and Set functions check the list and id, hold off automatic keys for the length of the
 * call, then pass the value on in the form of its kind. The Get functions share Read, which fills
 * a zeroed union, and copy out the member they need only when it succeeds. A caller's variable
 * therefore keeps its old value on failure.
 */
#include "filterstack/channelaccess.h"

#include "keyframes/autokey.h"
#include "keyframes/keyrecords.h"

namespace nFilterStack::nChannel {

void AddInt(KeyList* l, int id, char const* name, int v)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    // The kind constant must agree with the type and number of the arguments after it: one int
    // here, one double for kKeyScalar, three doubles for kKeyPoint.
    l->ops.addparams(l, id, name, kKeyInt, v);
}

void AddDouble(KeyList* l, int id, char const* name, double v)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.addparams(l, id, name, kKeyScalar, v);
}

void AddPoint(KeyList* l, int id, char const* name, double x, double y, double z)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.addparams(l, id, name, kKeyPoint, x, y, z);
}

void SetInt(KeyList* l, int id, int v, bool key)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    // The value goes in first because addkey is given no value of its own.
    l->ops.setval(l, id, v);
    if (key)
        l->ops.addkey(l, id);
}

void SetDouble(KeyList* l, int id, double v, bool key)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.setval(l, id, v);
    if (key)
        l->ops.addkey(l, id);
}

void SetPoint(KeyList* l, int id, double x, double y, double z, bool key)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.setval(l, id, x, y, z);
    if (key)
        l->ops.addkey(l, id);
}

// Reads go through a buffer that holds the largest value any channel kind
// writes: an id shared with a channel of another kind (two parameters numbered
// into the same ids) then gives a wrong value, never an overrun.
namespace {

union cAnyValue {
    int i;
    double d[4];
    unsigned char bytes[64];
};

bool Read(KeyList* l, int id, bool atTime, double time, cAnyValue& out)
{
    // Zeroed first, so that bytes the list does not write have a defined value when a getter reads
    // a wider member.
    out = cAnyValue{};
    if (!l || id == 0)
        return false;
    // The time counts only when atTime is set; the getters for the current position pass 0.0 as a
    // filler.
    return (atTime ? l->ops.getvalpos(l, id, time, &out) : l->ops.getval(l, id, &out)) != 0;
}

} // namespace

bool GetInt(KeyList* l, int id, int& v)
{
    cAnyValue out;
    if (!Read(l, id, false, 0.0, out))
        return false;
    v = out.i;
    return true;
}

bool GetIntAt(KeyList* l, int id, double time, int& v)
{
    cAnyValue out;
    if (!Read(l, id, true, time, out))
        return false;
    v = out.i;
    return true;
}

bool GetDouble(KeyList* l, int id, double& v)
{
    cAnyValue out;
    if (!Read(l, id, false, 0.0, out))
        return false;
    v = out.d[0];
    return true;
}

bool GetDoubleAt(KeyList* l, int id, double time, double& v)
{
    cAnyValue out;
    if (!Read(l, id, true, time, out))
        return false;
    v = out.d[0];
    return true;
}

bool GetPoint(KeyList* l, int id, double* xyz)
{
    cAnyValue out;
    if (!Read(l, id, false, 0.0, out))
        return false;
    // The caller's array needs room for three doubles.
    xyz[0] = out.d[0];
    xyz[1] = out.d[1];
    xyz[2] = out.d[2];
    return true;
}

bool GetPointAt(KeyList* l, int id, double time, double* xyz)
{
    cAnyValue out;
    if (!Read(l, id, true, time, out))
        return false;
    xyz[0] = out.d[0];
    xyz[1] = out.d[1];
    xyz[2] = out.d[2];
    return true;
}

} // namespace nFilterStack::nChannel
