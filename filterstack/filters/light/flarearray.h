// The element list of the LensFlare filter: glows and ghosts, streaks and
// pictures, each a parameter group named by its kind and a running number
// shared by all kinds.
#pragma once

#include "filterstack/filters/light/numberedarray.h"

namespace nFilterStack {

class cParameterGroup;

namespace nFSFLensFlareLOCAL {

class cLFArray : public cNumberedGroupArray {
public:
    // Element types, also the group's user data.
    enum eKind : int { kGeneric = 0, kStreaks = 1, kImage = 2 };

    cLFArray(cFilter* filter, cWString const& name, eDisplay display);

    void NewParameter(int kind) override;
    void CopyParameter(cParameter* destination, cParameter const* source, int kind) override;
    void DeleteCurrentParameter() override;

private:
    void AddGenericControls(cParameterGroup* group);
    void AddBladeControls(cParameterGroup* group);
};

// The blade group of the lens and of a generic element: count (static when
// staticCount), roundness and turn.
cParameterGroup* NewBladeGroup(cFilter* filter, bool staticCount);

} // namespace nFSFLensFlareLOCAL
} // namespace nFilterStack
