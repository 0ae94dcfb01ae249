#include "filterstack/channelaccess.h"

#include "keyframes/autokey.h"
#include "keyframes/keyrecords.h"

namespace nFilterStack::nChannel {

void AddInt(KeyList* l, int id, char const* name, int v)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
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

bool GetInt(KeyList* l, int id, int& v)
{
    return l && id != 0 && l->ops.getval(l, id, &v) != 0;
}

bool GetIntAt(KeyList* l, int id, double time, int& v)
{
    return l && id != 0 && l->ops.getvalpos(l, id, time, &v) != 0;
}

bool GetDouble(KeyList* l, int id, double& v)
{
    return l && id != 0 && l->ops.getval(l, id, &v) != 0;
}

bool GetDoubleAt(KeyList* l, int id, double time, double& v)
{
    return l && id != 0 && l->ops.getvalpos(l, id, time, &v) != 0;
}

bool GetPoint(KeyList* l, int id, double* xyz)
{
    return l && id != 0 && l->ops.getval(l, id, xyz) != 0;
}

bool GetPointAt(KeyList* l, int id, double time, double* xyz)
{
    return l && id != 0 && l->ops.getvalpos(l, id, time, xyz) != 0;
}

} // namespace nFilterStack::nChannel
