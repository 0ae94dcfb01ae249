/*
 * Spreads one grid value over five point channels and gathers it again. One index, in the order of
 * cPointGrid3D::Point, ties together a point, its channel, its channel name and its file entry.
 * Writes to the five channels are grouped under a lock, and reads fill the grid point by point
 * before AdjustValue sees it as a whole.
 */
#include "filterstack/parameterpointgrid.h"

#include "core/fileconfig.h"
#include "filterstack/channelaccess.h"

namespace nFilterStack {

namespace {

// Both tables follow the order of Point(i), so handles 1 to 4 are left, right, top and bottom.
// Reordering one table alone would mismatch names, entries and points.
char const* const kChannelNames[cPointGrid3D::kPoints] = {"Center", "Handle 1", "Handle 2", "Handle 3", "Handle 4"};
wchar_t const* const kSuffixes[cPointGrid3D::kPoints] = {L"_value_center", L"_value_left", L"_value_right",
                                                         L"_value_top", L"_value_bottom"};
// The same key type that the 2D and 3D point parameters register with.
int const kPointKeyType = 1;

} // namespace

cParameterPointGrid3::cParameterPointGrid3(cFilter* filter, cWString const& name, cPointGrid3D const& value,
                                           bool isStatic, eDisplay display, cWString const& help)
    : cSimpleParameter<cPointGrid3D>(filter, name, value, ePointGrid3, isStatic, 0, display, help, cWString(),
                                     cPointGrid3D())
{
    for (int i = 0; i < cPointGrid3D::kPoints; ++i)
        AppendKeyID(0, kPointKeyType);
}

void cParameterPointGrid3::MakeKeys(cArray<int> ids)
{
    // The ids are used as they come, without the PointChannelID step that the single points apply
    // to theirs.
    mKeyIDs = ids;
    KeyList* l = Keys();
    cKeysLocked locked(l);
    for (int i = 0; i < cPointGrid3D::kPoints; ++i) {
        cPoint3D const& p = mValue.Point(i);
        nChannel::AddPoint(l, Channel(i), kChannelNames[i], p.x, p.y, p.z);
    }
}

void cParameterPointGrid3::CreateKey()
{
    if (mStatic)
        return;
    // The inner scope releases the lock before the key state changes and the callback runs.
    KeyList* l = Keys();
    {
        cKeysLocked locked(l);
        for (int i = 0; i < cPointGrid3D::kPoints; ++i) {
            cPoint3D const& p = mValue.Point(i);
            nChannel::SetPoint(l, Channel(i), p.x, p.y, p.z, true);
        }
    }
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterPointGrid3::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    KeyList* l = Keys();
    cKeysLocked locked(l);
    for (int i = 0; i < cPointGrid3D::kPoints; ++i) {
        cPoint3D const& p = mValue.Point(i);
        nChannel::SetPoint(l, Channel(i), p.x, p.y, p.z, false);
    }
}

// A point whose channel cannot be read keeps its stored position, so the grid may mix fresh and
// old points. AdjustValue therefore runs once, after the loop, on the complete grid.
void cParameterPointGrid3::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    KeyList* l = Keys();
    for (int i = 0; i < cPointGrid3D::kPoints; ++i) {
        double xyz[3];
        if (nChannel::GetPoint(l, Channel(i), xyz))
            mValue.Point(i) = cPoint3D(xyz[0], xyz[1], xyz[2]);
    }
    AdjustValue(mValue);
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

// Changes the grid it is given: RenderTime passes mValue itself, ValueTime a copy, so only the
// former moves the stored grid.
void cParameterPointGrid3::ReadAt(double time, cPointGrid3D& grid) const
{
    KeyList* l = Keys();
    for (int i = 0; i < cPointGrid3D::kPoints; ++i) {
        double xyz[3];
        if (nChannel::GetPointAt(l, Channel(i), time, xyz))
            grid.Point(i) = cPoint3D(xyz[0], xyz[1], xyz[2]);
    }
    AdjustValue(grid);
}

void cParameterPointGrid3::RenderTime(double keyTime, double)
{
    if (!mStatic)
        ReadAt(keyTime, mValue);
}

cPointGrid3D cParameterPointGrid3::ValueTime(double time) const
{
    cPointGrid3D grid = mValue;
    if (!mStatic)
        ReadAt(time, grid);
    return grid;
}

bool cParameterPointGrid3::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    for (int i = 0; i < cPointGrid3D::kPoints; ++i)
        config->Set(section, prefix + kSuffixes[i], mValue.Point(i));
    return cParameter::Save(config, section, prefix);
}

// A missing entry gives a default cPoint3D rather than the present point. The grid is completed
// first and then set by a single Value call.
bool cParameterPointGrid3::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cPointGrid3D grid;
    for (int i = 0; i < cPointGrid3D::kPoints; ++i)
        grid.Point(i) = config->Get(section, prefix + kSuffixes[i], cPoint3D());
    Value(grid);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
