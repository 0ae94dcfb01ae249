/*
 * Keeps a 2D or 3D point and its channel in step in both directions. ValueKey and CreateKey push
 * the stored point out; KeysChanged and RenderTime pull it back into mValue, while ValueTime reads
 * into a copy. The interpolation travels apart from the coordinates, as the key mode, so a write
 * takes more than one call, made under one lock. A static point skips the channel in these paths,
 * and a main key id of 0 stands for no channel. New values pass through the axis locks before they
 * reach the base class.
 */
#include "filterstack/parameterpoint.h"

#include "core/fileconfig.h"
#include "core/point2d.h"
#include "core/point3d.h"
#include "filterstack/channelops.h"
#include "keyframes/pixeltracker.h"
#include "keyframes/strokerecorder.h"

namespace nFilterStack {

namespace {

// A static point, a missing list or an id of 0 leaves no channel that a panel could be attached
// to, so nothing is cancelled.
void CancelPanels(KeyList* l, int id, bool isStatic)
{
    if (isStatic || !l || id == 0)
        return;
    CancelFilterStack_PixelTrack(l, id);
    CancelFilterStack_StrokeRecorder(l, id);
}

void SetMode(KeyList* l, int id, int mode)
{
    if (l && id != 0)
        l->ops.setmode(l, id, mode);
}

// Without a channel the caller's own interpolation comes back, so a missing channel does not reset
// it.
int Mode(KeyList* l, int id, int fallback)
{
    return l && id != 0 ? l->ops.getmode(l, id) : fallback;
}

} // namespace

// ---- cParameterPoint2

cParameterPoint2::cParameterPoint2(cFilter* filter, cWString const& name, cPathPoint2D const& value, bool isStatic,
                                   int keyId, eDisplay display, cWString const& help)
    : cSimpleParameter<cPathPoint2D>(filter, name, value, ePoint2, isStatic, keyId, display, help, cWString(),
                                     cPathPoint2D())
{
    AppendKeyID(keyId, 1);
}

// The channel id and the static flag live in the base classes, which are still intact while this
// body runs.
cParameterPoint2::~cParameterPoint2()
{
    CancelPanels(Keys(), MainKeyID(), mStatic);
}

void cParameterPoint2::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    // The filter's plain number becomes a channel id here: ids[0] = 2 gives -65557 - 512 = -66069.
    // An empty array has no first entry to convert.
    if (mKeyIDs.Count() > 0)
        mKeyIDs[0] = PointChannelID(ids[0]);
    nChannel::cLocked locked(Keys());
    KeyList* l = locked.l;
    nChannel::Add(l, MainKeyID(), mName, kKeyPoint, mValue.x, mValue.y, 0.0);
    SetMode(l, MainKeyID(), mValue.interpolation);
}

// Sends the coordinates alone, with z fixed at 0; callers set the mode themselves. The cNoAutoKey
// object lives until the function returns, so it covers the psetval call.
void cParameterPoint2::WriteChannel()
{
    KeyList* l = Keys();
    if (!l || MainKeyID() == 0)
        return;
    cNoAutoKey noAuto;
    double const xyz[3] = {mValue.x, mValue.y, 0.0};
    l->ops.psetval(l, MainKeyID(), xyz);
}

void cParameterPoint2::CreateKey()
{
    if (mStatic)
        return;
    // The notice that reads the channel back comes after the mode is set.
    nChannel::cLocked locked(Keys());
    KeyList* l = locked.l;
    WriteChannel();
    // The point is already in the channel when addkey runs, and setmode follows so that the key
    // exists when its mode is set.
    if (l && MainKeyID() != 0) {
        cNoAutoKey noAuto;
        l->ops.addkey(l, MainKeyID());
        l->ops.setmode(l, MainKeyID(), mValue.interpolation);
    }
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

// A static point has no channel to report the change, so both notices are raised here. An animated
// one leaves them to KeysChanged.
void cParameterPoint2::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    // Both writes sit under one lock. If KeysChanged ran between them, it would copy the channel's
    // old mode into mValue.interpolation, and SetMode would then write that old mode back.
    nChannel::cLocked locked(Keys());
    WriteChannel();
    SetMode(locked.l, MainKeyID(), mValue.interpolation);
}

// Takes the point from the channel after the base class has handled the change. If the read fails,
// mValue stays as it was, yet both notices still go out.
void cParameterPoint2::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    KeyList* l = Keys();
    double xyz[3];
    if (nChannel::Read(l, MainKeyID(), kKeyPoint, xyz)) {
        cPathPoint2D v{xyz[0], xyz[1], Mode(l, MainKeyID(), mValue.interpolation)};
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

// Moves mValue to the given key time without raising notices. The interpolation is carried over
// from mValue, not read from the channel.
void cParameterPoint2::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    double xyz[3];
    if (nChannel::ReadAt(Keys(), MainKeyID(), keyTime, kKeyPoint, xyz)) {
        cPathPoint2D v{xyz[0], xyz[1], mValue.interpolation};
        AdjustValue(v);
        mValue = v;
    }
}

// Answers for another time without touching mValue. For a static point or a failed read the stored
// point is returned, and AdjustValue is not run on it.
cPathPoint2D cParameterPoint2::ValueTime(double time) const
{
    cPathPoint2D v = mValue;
    double xyz[3];
    if (!mStatic && nChannel::ReadAt(Keys(), MainKeyID(), time, kKeyPoint, xyz)) {
        v.x = xyz[0];
        v.y = xyz[1];
        AdjustValue(v);
    }
    return v;
}

// Must run before the new point is stored, because mValue supplies the old coordinates. With x
// locked, mValue at (10, 20) and an incoming (30, 40), the result is (10, 40). The interpolation
// is not covered by the locks.
void cParameterPoint2::KeepLocked(cPathPoint2D& v) const
{
    if (mLocked[0])
        v.x = mValue.x;
    if (mLocked[1])
        v.y = mValue.y;
}

void cParameterPoint2::Value(cPathPoint2D v)
{
    KeepLocked(v);
    cSimpleParameter<cPathPoint2D>::Value(v);
}

void cParameterPoint2::ValueGUI(cPathPoint2D v)
{
    KeepLocked(v);
    cSimpleParameter<cPathPoint2D>::ValueGUI(v);
}

bool cParameterPoint2::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cPathPoint2D const v = Value();
    config->Set(section, prefix + L"_value", cPoint2D{v.x, v.y});
    config->Set(section, prefix + L"_value_interpolation", v.interpolation);
    return cParameter::Save(config, section, prefix);
}

// The defaults are the origin and mode 0, not the present point. The result goes through Value, so
// a locked axis keeps its coordinate whatever the file says.
bool cParameterPoint2::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cPoint2D const p = config->Get(section, prefix + L"_value", cPoint2D{0.0, 0.0});
    Value(cPathPoint2D{p.x, p.y, config->Get(section, prefix + L"_value_interpolation", 0)});
    return cParameter::Load(config, section, prefix);
}

// ---- cParameterPoint3

cParameterPoint3::cParameterPoint3(cFilter* filter, cWString const& name, cPathPoint3D const& value, bool isStatic,
                                   int keyId, eDisplay display, cWString const& help)
    : cSimpleParameter<cPathPoint3D>(filter, name, value, ePoint3, isStatic, keyId, display, help, cWString(),
                                     cPathPoint3D())
{
    AppendKeyID(keyId, 1);
}

cParameterPoint3::~cParameterPoint3()
{
    CancelPanels(Keys(), MainKeyID(), mStatic);
}

void cParameterPoint3::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    // The number must come from the counter shared with 2D points; one counted separately could
    // give two points the same channel id.
    if (mKeyIDs.Count() > 0)
        mKeyIDs[0] = PointChannelID(ids[0]);
    nChannel::cLocked locked(Keys());
    KeyList* l = locked.l;
    nChannel::Add(l, MainKeyID(), mName, kKeyPoint, mValue.x, mValue.y, mValue.z);
    SetMode(l, MainKeyID(), mValue.interpolation);
}

void cParameterPoint3::WriteChannel()
{
    nChannel::Write(Keys(), MainKeyID(), mValue.x, mValue.y, mValue.z);
}

void cParameterPoint3::CreateKey()
{
    if (mStatic)
        return;
    // The notice that reads the channel back comes after the mode is set.
    nChannel::cLocked locked(Keys());
    KeyList* l = locked.l;
    WriteChannel();
    if (l && MainKeyID() != 0) {
        cNoAutoKey noAuto;
        l->ops.addkey(l, MainKeyID());
        l->ops.setmode(l, MainKeyID(), mValue.interpolation);
    }
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterPoint3::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    // As for the 2D point, the lock keeps KeysChanged from replacing mValue.interpolation before
    // SetMode has sent it.
    nChannel::cLocked locked(Keys());
    WriteChannel();
    SetMode(locked.l, MainKeyID(), mValue.interpolation);
}

void cParameterPoint3::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    KeyList* l = Keys();
    double xyz[3];
    if (nChannel::Read(l, MainKeyID(), kKeyPoint, xyz)) {
        cPathPoint3D v{xyz[0], xyz[1], xyz[2], Mode(l, MainKeyID(), mValue.interpolation)};
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterPoint3::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    double xyz[3];
    if (nChannel::ReadAt(Keys(), MainKeyID(), keyTime, kKeyPoint, xyz)) {
        cPathPoint3D v{xyz[0], xyz[1], xyz[2], mValue.interpolation};
        AdjustValue(v);
        mValue = v;
    }
}

cPathPoint3D cParameterPoint3::ValueTime(double time) const
{
    cPathPoint3D v = mValue;
    double xyz[3];
    if (!mStatic && nChannel::ReadAt(Keys(), MainKeyID(), time, kKeyPoint, xyz)) {
        v.x = xyz[0];
        v.y = xyz[1];
        v.z = xyz[2];
        AdjustValue(v);
    }
    return v;
}

// Each axis is held on its own: with z locked at 5, an incoming (1, 2, 9) becomes (1, 2, 5).
void cParameterPoint3::KeepLocked(cPathPoint3D& v) const
{
    if (mLocked[0])
        v.x = mValue.x;
    if (mLocked[1])
        v.y = mValue.y;
    if (mLocked[2])
        v.z = mValue.z;
}

void cParameterPoint3::Value(cPathPoint3D v)
{
    KeepLocked(v);
    cSimpleParameter<cPathPoint3D>::Value(v);
}

void cParameterPoint3::ValueGUI(cPathPoint3D v)
{
    KeepLocked(v);
    cSimpleParameter<cPathPoint3D>::ValueGUI(v);
}

bool cParameterPoint3::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cPathPoint3D const v = Value();
    config->Set(section, prefix + L"_value", cPoint3D{v.x, v.y, v.z});
    config->Set(section, prefix + L"_value_interpolation", v.interpolation);
    return cParameter::Save(config, section, prefix);
}

bool cParameterPoint3::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cPoint3D const p = config->Get(section, prefix + L"_value", cPoint3D{0.0, 0.0, 0.0});
    Value(cPathPoint3D{p.x, p.y, p.z, config->Get(section, prefix + L"_value_interpolation", 0)});
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
