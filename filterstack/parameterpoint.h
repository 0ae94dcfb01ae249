// Points in 2D and 3D: one channel of three doubles (z is 0 for a 2D point),
// whose keys form the point's motion path. The point's interpolation is the
// channel's key mode, not a channel value.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

struct cPathPoint2D {
    double x = 0.0;
    double y = 0.0;
    int interpolation = 0;
};

struct cPathPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int interpolation = 0;
};

// 2D and 3D points share one id counter: channel -65557 - 256 * n.
inline int PointChannelID(int n)
{
    return -65557 - 256 * n;
}

class cParameterPoint2 : public cSimpleParameter<cPathPoint2D> {
public:
    cParameterPoint2(cFilter* filter, cWString const& name, cPathPoint2D const& value, bool isStatic, int keyId,
                     eDisplay display, cWString const& help);
    // Closes the tracker and stroke recorder panels attached to the channel.
    ~cParameterPoint2() override;

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cPathPoint2D ValueTime(double time) const override;
    // Writes leave a locked coordinate as it is.
    void Value(cPathPoint2D v) override;
    void ValueGUI(cPathPoint2D v) override;
    using cSimpleParameter<cPathPoint2D>::Value;

    // Per-axis locks (0 x, 1 y, 2 z), set by the widget and never saved.
    bool Locked(int axis) const { return axis >= 0 && axis < 3 && mLocked[axis]; }
    void Locked(int axis, bool on)
    {
        if (axis >= 0 && axis < 3)
            mLocked[axis] = on;
    }

private:
    void WriteChannel();
    void KeepLocked(cPathPoint2D& v) const;

    bool mLocked[3] = {false, false, false};
};

class cParameterPoint3 : public cSimpleParameter<cPathPoint3D> {
public:
    cParameterPoint3(cFilter* filter, cWString const& name, cPathPoint3D const& value, bool isStatic, int keyId,
                     eDisplay display, cWString const& help);
    ~cParameterPoint3() override;

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cPathPoint3D ValueTime(double time) const override;
    // Writes leave a locked coordinate as it is.
    void Value(cPathPoint3D v) override;
    void ValueGUI(cPathPoint3D v) override;
    using cSimpleParameter<cPathPoint3D>::Value;

    // Per-axis locks (0 x, 1 y, 2 z), set by the widget and never saved.
    bool Locked(int axis) const { return axis >= 0 && axis < 3 && mLocked[axis]; }
    void Locked(int axis, bool on)
    {
        if (axis >= 0 && axis < 3)
            mLocked[axis] = on;
    }

private:
    void WriteChannel();
    void KeepLocked(cPathPoint3D& v) const;

    bool mLocked[3] = {false, false, false};
};

} // namespace nFilterStack
