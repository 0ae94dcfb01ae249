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

    bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cPathPoint2D ValueTime(double time) const override;

private:
    void WriteChannel();
};

class cParameterPoint3 : public cSimpleParameter<cPathPoint3D> {
public:
    cParameterPoint3(cFilter* filter, cWString const& name, cPathPoint3D const& value, bool isStatic, int keyId,
                     eDisplay display, cWString const& help);
    ~cParameterPoint3() override;

    bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cPathPoint3D ValueTime(double time) const override;

private:
    void WriteChannel();
};

} // namespace nFilterStack
