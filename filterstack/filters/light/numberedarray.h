// An element list whose elements are parameter groups named by the text of
// their kind and a running number shared by all kinds: the number grows with
// every element made and starts again at 1 when all are deleted.
#pragma once

#include "filterstack/parametergrouparray.h"

#include <vector>

namespace nFilterStack {

class cParameterGroup;

class cNumberedGroupArray : public cParameterGroupArray {
public:
    // kindTexts: the text number of each element type's name.
    cNumberedGroupArray(cFilter* filter, cWString const& name, eDisplay display, std::vector<int> kindTexts);

    cArray<cWString> ParameterList() override;
    void DeleteAllParameters() override;

    int NextNumber() const { return mNext; }
    void NextNumber(int number) { mNext = number; }
    // Element index as a group; null when there is none.
    cParameterGroup* Element(int index) const;
    // The index of an element; -1 when it is not one.
    int IndexOf(cParameter const* element) const;

protected:
    // A new empty group for an element of the kind, named with the next number.
    cParameterGroup* NewElement(int kind);

private:
    std::vector<int> mKindTexts;
    cArray<cWString> mKinds;
    int mNext = 1;
};

} // namespace nFilterStack
