// The light list of the Lighting filter: ambient lights, spots pointing down
// and spots aimed at a target, each a parameter group named by its kind and a
// running number shared by all kinds.
#pragma once

#include "filterstack/filters/light/numberedarray.h"

namespace nFilterStack {

namespace nFSFLightingLOCAL {

class cLArray : public cNumberedGroupArray {
public:
    // Element types; the group's user data holds the engine's kind (cLighting::eType).
    enum eKind : int { kAmbient = 0, kSpotDown = 1, kSpotTarget = 2 };

    cLArray(cFilter* filter, cWString const& name, eDisplay display);

    void NewParameter(int kind) override;
    void CopyParameter(cParameter* destination, cParameter const* source, int kind) override;
    void DeleteCurrentParameter() override;

    cParameterGroup* Light(int index) const { return Element(index); }
};

} // namespace nFSFLightingLOCAL
} // namespace nFilterStack
