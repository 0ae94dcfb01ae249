// The light list of the Lighting filter: ambient lights, spots pointing down
// and spots aimed at a target, each a parameter group named by its kind and a
// running number shared by all kinds.
#pragma once

#include "filterstack/parametergrouparray.h"

namespace nFilterStack {

class cParameterGroup;

namespace nFSFLightingLOCAL {

class cLArray : public cParameterGroupArray {
public:
    // Element types; the group's user data holds the engine's kind (cLighting::eType).
    enum eKind : int { kAmbient = 0, kSpotDown = 1, kSpotTarget = 2 };

    cLArray(cFilter* filter, cWString const& name, eDisplay display);

    cArray<cWString> ParameterList() override;
    void NewParameter(int kind) override;
    void CopyParameter(cParameter* destination, cParameter const* source, int kind) override;
    void DeleteCurrentParameter() override;
    void DeleteAllParameters() override;

    int NextNumber() const { return mNext; }
    void NextNumber(int number) { mNext = number; }
    cParameterGroup* Light(int index) const;
    // The index of an element; -1 when it is not one.
    int IndexOf(cParameter const* element) const;

private:
    cArray<cWString> mKinds;
    int mNext = 1;
};

} // namespace nFSFLightingLOCAL
} // namespace nFilterStack
