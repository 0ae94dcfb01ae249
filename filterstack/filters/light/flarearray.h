// The element list of the LensFlare filter: glows and ghosts, streaks and
// pictures, each a parameter group named by its kind and a running number
// shared by all kinds.
#pragma once

#include "filterstack/parametergrouparray.h"

namespace nFilterStack {

class cParameterGroup;

namespace nFSFLensFlareLOCAL {

class cLFArray : public cParameterGroupArray {
public:
    // Element types, also the group's user data.
    enum eKind : int { kGeneric = 0, kStreaks = 1, kImage = 2 };

    cLFArray(cFilter* filter, cWString const& name, eDisplay display);

    cArray<cWString> ParameterList() override;
    void NewParameter(int kind) override;
    void CopyParameter(cParameter* destination, cParameter const* source, int kind) override;
    void DeleteCurrentParameter() override;
    void DeleteAllParameters() override;

    int NextNumber() const { return mNext; }
    void NextNumber(int number) { mNext = number; }
    cParameterGroup* Element(int index) const;
    // The index of an element; -1 when it is not one.
    int IndexOf(cParameter const* element) const;

private:
    void AddGenericControls(cParameterGroup* group);
    void AddBladeControls(cParameterGroup* group);

    cArray<cWString> mKinds;
    int mNext = 1;
};

// The blade group of the lens and of a generic element: count (static when
// staticCount), roundness and turn.
cParameterGroup* NewBladeGroup(cFilter* filter, bool staticCount);

} // namespace nFSFLensFlareLOCAL
} // namespace nFilterStack
