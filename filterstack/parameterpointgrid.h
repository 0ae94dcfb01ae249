// A grid of five 3D points, a centre and four handles around it, each point
// keyed in a channel of its own.
#pragma once

#include "core/point3d.h"
#include "filterstack/simpleparameter.h"

struct cPointGrid3D {
    static constexpr int kPoints = 5;
    cPoint3D center;
    cPoint3D left;
    cPoint3D right;
    cPoint3D top;
    cPoint3D bottom;

    // Point i in the order centre, left, right, top, bottom.
    cPoint3D& Point(int i) { return i == 0 ? center : i == 1 ? left : i == 2 ? right : i == 3 ? top : bottom; }
    cPoint3D const& Point(int i) const { return const_cast<cPointGrid3D*>(this)->Point(i); }
};

namespace nFilterStack {

class cParameterPointGrid3 : public cSimpleParameter<cPointGrid3D> {
public:
    // Five channels, one per point; the filter numbers them as point channels.
    cParameterPointGrid3(cFilter* filter, cWString const& name, cPointGrid3D const& value, bool isStatic,
                         eDisplay display, cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cPointGrid3D ValueTime(double time) const override;

private:
    int Channel(int i) const { return i < mKeyIDs.Count() ? mKeyIDs[i] : 0; }
    // Every point read at a time from its channel; points without a channel keep theirs.
    void ReadAt(double time, cPointGrid3D& grid) const;
};

} // namespace nFilterStack
