/*
 * Keeps an ordered list of owned elements beside a parallel list of their types, with mValue as
 * the index of the current one. Adding, deleting and loading change both lists together, then tell
 * the widget through ListChanged and the filter through ParameterChangedCB. Key queries combine
 * the answers of the elements that take part in keying, while render calls and KeysChanged go to
 * every element. Loading rebuilds the list through the derived class's NewParameter, which is
 * expected to end in AddParameter.
 */
#include "filterstack/parametergrouparray.h"

#include "core/fileconfig.h"
#include "filterstack/keyname.h"
#include "filterstack/parametergroup.h"
#include "keyframes/keylist.h"

#include <algorithm>

namespace nFilterStack {

// The array starts empty, so the index starts at -1, for which CurrentParameter answers null and
// CurrentType -1.
cParameterGroupArray::cParameterGroupArray(cFilter* filter, cWString const& name, eDisplay display,
                                           cWString const& help)
    : cSimpleParameter<int>(filter, name, -1, eGroupArray, true, 0, display, help, cWString(), 1)
{
    AppendKeyID(0, 0);
}

cParameterGroupArray::~cParameterGroupArray()
{
    DeleteElements(mElements);
}

void cParameterGroupArray::DeleteElements(cArrayPtr<cParameter>& elements)
{
    for (int i = 0; i < elements.Count(); ++i)
        delete elements[i];
    // The pointers are dead after the loop, so the list is emptied at once and a second call finds
    // nothing to delete.
    elements.Remove(0, elements.Count());
}

void cParameterGroupArray::ListChanged()
{
    if (!mUpdateGUI)
        return;
    // The flag is up only during the callback, so a widget that asks InUpdate can tell a changed
    // list from another eValueChanged.
    mInUpdate = true;
    CallUpdateGUICB(eValueChanged);
    mInUpdate = false;
}

void cParameterGroupArray::AddParameter(cParameter* element, int type)
{
    if (!element)
        return;
    // The channels are made before the element joins the list, so a widget rebuilt by ListChanged
    // finds them in place.
    if (mFilter)
        mFilter->MakeKeys(element);
    mElements.Append(element);
    mTypes.Append(type);
    // The new element becomes current: added to a list of two, it gets index 2.
    mValue = mElements.Count() - 1;
    mDisclosed = true;
    ListChanged();
    if (mFilter)
        mFilter->ParameterChangedCB(this);
}

void cParameterGroupArray::AddParameters(cArrayPtr<cParameter>& elements, cArray<int>& types)
{
    // The shorter list sets the limit: with three elements and two types the third is neither
    // appended nor owned here. Null entries are skipped together with their type, which keeps the
    // two lists parallel.
    int const n = std::min(elements.Count(), types.Count());
    for (int i = 0; i < n; ++i) {
        if (!elements[i])
            continue;
        if (mFilter)
            mFilter->MakeKeys(elements[i]);
        mElements.Append(elements[i]);
        mTypes.Append(types[i]);
    }
    mValue = mElements.Count() - 1;
    ListChanged();
    if (mFilter)
        mFilter->ParameterChangedCB(this);
}

void cParameterGroupArray::DeleteCurrentParameter()
{
    if (mValue < 0 || mValue >= mElements.Count())
        return;
    // The element leaves the list first but is deleted only after ListChanged, so a widget still
    // pointing at it can let go before it dies.
    cParameter* removed = mElements[mValue];
    mElements.Remove(mValue);
    mTypes.Remove(mValue);
    // The selection moves to the previous element: removing index 2 of four leaves 1. Removing
    // index 0 leaves 0 while elements remain, and -1 once the list is empty.
    mValue = mValue - 1;
    if (mValue < 0 && mElements.Count() > 0)
        mValue = 0;
    ListChanged();
    delete removed;
    if (mFilter)
        mFilter->ParameterChangedCB(this);
}

// Hands the pointers to the caller, who must delete them, and leaves both lists empty. mValue is
// not touched, so the caller also has to set the index.
void cParameterGroupArray::Detach(cArrayPtr<cParameter>& former)
{
    former = mElements;
    mElements.Remove(0, mElements.Count());
    mTypes.Remove(0, mTypes.Count());
}

void cParameterGroupArray::DeleteAllParameters()
{
    cArrayPtr<cParameter> former;
    Detach(former);
    mValue = -1;
    ListChanged();
    DeleteElements(former);
    if (mFilter)
        mFilter->ParameterChangedCB(this);
}

cParameter* cParameterGroupArray::CurrentParameter() const
{
    return mValue >= 0 && mValue < mElements.Count() ? mElements[mValue] : nullptr;
}

int cParameterGroupArray::CurrentType() const
{
    return mValue >= 0 && mValue < mTypes.Count() ? mTypes[mValue] : -1;
}

void cParameterGroupArray::Value(int index)
{
    // Choosing the current index again does nothing, so the base setter runs only on a real
    // change.
    if (index == mValue)
        return;
    cSimpleParameter<int>::Value(index);
}

int cParameterGroupArray::KeysStateKButton()
{
    if (mKeyState < 0)
        return mKeyState;
    return GroupKeyButton(this, mKeyState);
}

bool cParameterGroupArray::IsKeyToLeft() const
{
    for (int i = 0; i < mElements.Count(); ++i)
        if (cParameterChildren::Keyed(mElements[i]) && mElements[i]->IsKeyToLeft())
            return true;
    return false;
}

bool cParameterGroupArray::IsKeyToRight() const
{
    for (int i = 0; i < mElements.Count(); ++i)
        if (cParameterChildren::Keyed(mElements[i]) && mElements[i]->IsKeyToRight())
            return true;
    return false;
}

double cParameterGroupArray::FindKeyToLeft() const
{
    // The nearest key to the left is the latest one: elements answering 10 and 40 give 40. With no
    // keyed element the start value comes back as the answer.
    double best = kNoKeyLeft;
    for (int i = 0; i < mElements.Count(); ++i)
        if (cParameterChildren::Keyed(mElements[i]))
            best = std::max(best, mElements[i]->FindKeyToLeft());
    return best;
}

double cParameterGroupArray::FindKeyToRight() const
{
    double best = kNoKeyRight;
    for (int i = 0; i < mElements.Count(); ++i)
        if (cParameterChildren::Keyed(mElements[i]))
            best = std::min(best, mElements[i]->FindKeyToRight());
    return best;
}

int cParameterGroupArray::KeyCount() const
{
    int n = 0;
    for (int i = 0; i < mElements.Count(); ++i)
        if (cParameterChildren::Keyed(mElements[i]))
            n += mElements[i]->KeyCount();
    return n;
}

void cParameterGroupArray::CreateKey()
{
    KeyList* l = Keys();
    // Refresh stays locked while the elements make their keys, and the unlock at the end must
    // match it; without a key list both are skipped.
    if (l)
        kl_lockrefresh(l);
    for (int i = 0; i < mElements.Count(); ++i)
        if (cParameterChildren::Keyed(mElements[i]))
            mElements[i]->CreateKey();
    // Set before the callback, so a widget reading KeysStateValue from within it already sees the
    // new state.
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
    if (l)
        kl_unlockrefresh(l);
}

void cParameterGroupArray::DeleteKey()
{
    for (int i = 0; i < mElements.Count(); ++i)
        if (cParameterChildren::Keyed(mElements[i]))
            mElements[i]->DeleteKey();
    CallUpdateGUICB(eKeysChanged);
}

void cParameterGroupArray::KeysChanged()
{
    cParameter::KeysChanged();
    // Static elements are told too, unlike in CreateKey and DeleteKey, and mKeysChangedCB comes
    // last so that its receiver finds the elements up to date.
    for (int i = 0; i < mElements.Count(); ++i)
        mElements[i]->KeysChanged();
    mKeysChangedCB();
}

void cParameterGroupArray::BeginRenderRange(int first, int last)
{
    for (int i = 0; i < mElements.Count(); ++i)
        mElements[i]->BeginRenderRange(first, last);
}

void cParameterGroupArray::RenderTime(double keyTime, double frameTime)
{
    for (int i = 0; i < mElements.Count(); ++i)
        mElements[i]->RenderTime(keyTime, frameTime);
}

void cParameterGroupArray::EndRenderRange(int first, int last)
{
    for (int i = 0; i < mElements.Count(); ++i)
        mElements[i]->EndRenderRange(first, last);
}

bool cParameterGroupArray::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"array", mValue);
    config->Set(section, prefix + L"disclosed", mDisclosed);
    config->Set(section, prefix + L"_parametercount", mElements.Count());
    for (int i = 0; i < mElements.Count(); ++i) {
        // With prefix "3_", element 1 has its type under "3__type_1", while its own entries start
        // with "3_1_".
        config->Set(section, prefix + KeyName("_type_%d", i), mTypes[i]);
        config->Set(section, prefix + KeyName("_name_%d", i), mElements[i]->Name());
        (void)mElements[i]->Save(config, section, cParameterChildren::ChildPrefix(prefix, i)); // true
    }
    return cParameter::Save(config, section, prefix);
}

bool cParameterGroupArray::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    mDisclosed = config->Get(section, prefix + L"disclosed", false);
    cArrayPtr<cParameter> former;
    // The old elements stay alive until the widget has been told of the new list; they are deleted
    // further down.
    Detach(former);
    // The widget callback is taken off during the loop, because each AddParameter calls
    // ListChanged. The widget then rebuilds once, when the list is complete.
    cFunctor1<eUpdateGUIReason> const gui = mUpdateGUI;
    ResetUpdateGUICB();

    // An element for each type entry present, by number: "_parametercount" is
    // written for older readers and never followed.
    cWString stem = prefix + L"_type_";
    stem.Downcase();
    for (int i : config->NumbersPresent(section, stem.Chars())) {
        cWString const typeKey = prefix + KeyName("_type_%d", i);
        // The old count is also the index of the element about to be added. Numbers may have gaps:
        // entries 0 and 2 become elements 0 and 1, yet the second still loads from the prefix for
        // 2.
        int const before = mElements.Count();
        NewParameter(config->Get(section, typeKey, 0));
        // A type the derived array does not build adds nothing: its entries are skipped.
        if (mElements.Count() != before + 1)
            continue;
        cParameter* element = mElements[before];
        (void)element->Load(config, section, cParameterChildren::ChildPrefix(prefix, i)); // answers true
        cWString const name = config->Get(section, prefix + KeyName("_name_%d", i), cWString());
        if (!name.IsEmpty())
            element->Name(name);
    }

    SetUpdateGUICB(gui);
    ListChanged();
    Value(config->Get(section, prefix + L"array", 0));
    // An index outside the list falls back to the last element: 5 with three elements gives 2, and
    // an empty list gives -1.
    if (Value() < 0 || Value() >= mElements.Count())
        Value(mElements.Count() - 1);
    DeleteElements(former);
    if (mDisplay != eDisplayGroupArrayFlat) {
        cWString const name = config->Get(section, prefix + L"_MyName", cWString());
        if (!name.IsEmpty())
            mName = name;
    }
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
