/*
 * Keeps one counter behind the names of all elements, whatever their kind. A derived class calls
 * NewElement with a kind, and the group it gets back carries that kind in UserData and the
 * counter's value in its name. The kind texts are looked up once and then reused.
 */
#include "filterstack/filters/light/numberedarray.h"

#include "core/printf.h"
#include "filterstack/filterclass.h"
#include "filterstack/parametergroup.h"

namespace nFilterStack {

cNumberedGroupArray::cNumberedGroupArray(cFilter* filter, cWString const& name, eDisplay display,
                                         std::vector<int> kindTexts)
    : cParameterGroupArray(filter, name, display, cWString()), mKindTexts(std::move(kindTexts))
{
}

cArray<cWString> cNumberedGroupArray::ParameterList()
{
    // Looked up on the first call only; later calls return the stored list.
    if (mKinds.Count() == 0)
        for (int text : mKindTexts)
            mKinds.Append(FilterText(text));
    return mKinds;
}

void cNumberedGroupArray::DeleteAllParameters()
{
    cParameterGroupArray::DeleteAllParameters();
    mNext = 1;
}

cParameterGroup* cNumberedGroupArray::Element(int index) const
{
    if (index < 0 || index >= ParameterCount())
        return nullptr;
    return dynamic_cast<cParameterGroup*>(Parameter(index));
}

int cNumberedGroupArray::IndexOf(cParameter const* element) const
{
    for (int i = 0; i < ParameterCount(); ++i)
        if (Parameter(i) == element)
            return i;
    return -1;
}

cParameterGroup* cNumberedGroupArray::NewElement(int kind)
{
    cWString name = FilterText(mKindTexts[static_cast<size_t>(kind)]);
    // The kind must be a valid index into mKindTexts. With the counter at 1, an element of kind 0
    // gets number 1 and a following one of kind 1 gets number 2.
    name += cPrintf(L" %d", mNext++);
    auto* group = new cParameterGroup(mFilter, name, eDisplayGroupNoHeader, cWString());
    group->UserData(kind);
    return group;
}

} // namespace nFilterStack
