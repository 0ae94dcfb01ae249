/*
 * Lets one parameter stand for several children: cParameterChildren owns them and passes each
 * operation down its list, and the three group classes add their own value, key state and notices.
 * Key operations take a flag that limits them to the children accepted by Keyed. GroupKeyButton
 * turns a press of the key button into creating or deleting the group's keys. Children are saved
 * by position, so their order is part of the stored format.
 */
#include "filterstack/parametergroup.h"

#include "core/fileconfig.h"
#include "filterstack/keyname.h"
#include "keyframes/keylist.h"

#include <algorithm>

namespace nFilterStack {

// ---- cParameterChildren

cParameterChildren::~cParameterChildren()
{
    // The list owns what Add was given, so a child must not be deleted elsewhere.
    for (int i = 0; i < mList.Count(); ++i)
        delete mList[i];
}

void cParameterChildren::Add(cFilter* filter, cParameter* child)
{
    if (!child)
        return;
    // The child gets its channels before it joins the list. Without a filter it is still added,
    // but no keys are made for it.
    if (filter)
        filter->MakeKeys(child);
    mList.Append(child);
}

// For prefix "g_" and index 2 this gives "g_2_", and a group nested there extends it to "g_2_0_"
// for its first child. Reordering or inserting children makes older settings load into the wrong
// ones.
cWString cParameterChildren::ChildPrefix(cWString const& prefix, int index)
{
    return prefix + KeyName("%d_", index);
}

void cParameterChildren::Save(cFileConfig* config, cWString const& section, cWString const& prefix) const
{
    for (int i = 0; i < mList.Count(); ++i)
        (void)mList[i]->Save(config, section, ChildPrefix(prefix, i)); // keys in memory: true
}

void cParameterChildren::Load(cFileConfig* config, cWString const& section, cWString const& prefix) const
{
    for (int i = 0; i < mList.Count(); ++i)
        (void)mList[i]->Load(config, section, ChildPrefix(prefix, i)); // answers true
}

// Asks every child, without the Keyed test that the left and right searches apply.
bool cParameterChildren::AnyKey() const
{
    for (int i = 0; i < mList.Count(); ++i)
        if (mList[i]->IsKey())
            return true;
    return false;
}

bool cParameterChildren::AnyKeyToLeft() const
{
    for (int i = 0; i < mList.Count(); ++i)
        if (Keyed(mList[i]) && mList[i]->IsKeyToLeft())
            return true;
    return false;
}

bool cParameterChildren::AnyKeyToRight() const
{
    for (int i = 0; i < mList.Count(); ++i)
        if (Keyed(mList[i]) && mList[i]->IsKeyToRight())
            return true;
    return false;
}

double cParameterChildren::KeyToLeft() const
{
    // Doubles as the answer when no keyed child has a key on this side. The nearest key to the
    // left is the latest one, hence the maximum: answers of 3 and 7 give 7.
    double best = cParameter::kNoKeyLeft;
    for (int i = 0; i < mList.Count(); ++i)
        if (Keyed(mList[i]))
            best = std::max(best, mList[i]->FindKeyToLeft());
    return best;
}

double cParameterChildren::KeyToRight() const
{
    // The mirror case: the nearest key to the right is the earliest, so answers of 12 and 9 give
    // 9.
    double best = cParameter::kNoKeyRight;
    for (int i = 0; i < mList.Count(); ++i)
        if (Keyed(mList[i]))
            best = std::min(best, mList[i]->FindKeyToRight());
    return best;
}

int cParameterChildren::KeyCount(bool keyedOnly) const
{
    int n = 0;
    for (int i = 0; i < mList.Count(); ++i)
        if (!keyedOnly || Keyed(mList[i]))
            n += mList[i]->KeyCount();
    return n;
}

// With keyedOnly false every child is asked to create a key. A group should pass the same flag
// here and to DeleteKeys, so that both act on the same children.
void cParameterChildren::CreateKeys(bool keyedOnly) const
{
    for (int i = 0; i < mList.Count(); ++i)
        if (!keyedOnly || Keyed(mList[i]))
            mList[i]->CreateKey();
}

void cParameterChildren::DeleteKeys(bool keyedOnly) const
{
    for (int i = 0; i < mList.Count(); ++i)
        if (!keyedOnly || Keyed(mList[i]))
            mList[i]->DeleteKey();
}

void cParameterChildren::ValueKeys() const
{
    for (int i = 0; i < mList.Count(); ++i)
        mList[i]->ValueKey();
}

void cParameterChildren::KeysChanged() const
{
    for (int i = 0; i < mList.Count(); ++i)
        mList[i]->KeysChanged();
}

void cParameterChildren::BeginRenderRange(int first, int last) const
{
    for (int i = 0; i < mList.Count(); ++i)
        mList[i]->BeginRenderRange(first, last);
}

void cParameterChildren::RenderTime(double keyTime, double frameTime) const
{
    for (int i = 0; i < mList.Count(); ++i)
        mList[i]->RenderTime(keyTime, frameTime);
}

void cParameterChildren::EndRenderRange(int first, int last) const
{
    for (int i = 0; i < mList.Count(); ++i)
        mList[i]->EndRenderRange(first, last);
}

// Works as a toggle. With no key at the current time it creates one, and with a key here it
// deletes it; any other state is returned untouched. The state is passed by reference, so the
// caller's field is updated too.
int GroupKeyButton(cParameter* group, int& state)
{
    KeyList* l = group->Filter() ? group->Filter()->Keys() : nullptr;
    if (state == cParameter::kNoKey || state == cParameter::kKeysElsewhere) {
        // Holding the refresh lets all the children change before the list is refreshed.
        if (l)
            kl_lockrefresh(l);
        group->CreateKey();
        state = cParameter::kKeyHere;
        if (l)
            kl_unlockrefresh(l);
    } else if (state == cParameter::kKeyHere) {
        if (l)
            kl_lockrefresh(l);
        group->DeleteKey();
        // Counted after the deletion, because keys at other times may remain: with two left the
        // state is kKeysElsewhere, with none it is kNoKey.
        state = group->KeyCount() != 0 ? cParameter::kKeysElsewhere : cParameter::kNoKey;
        if (l)
            kl_unlockrefresh(l);
    }
    return state;
}

// ---- cParameterGroup

cParameterGroup::cParameterGroup(cFilter* filter, cWString const& name, eDisplay display, cWString const& help)
    : cParameter(filter, name, eGroup, true, 0, display, help, cWString())
{
    AppendKeyID(0, 0);
}

bool cParameterGroup::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    mChildren.Save(config, section, prefix);
    return cParameter::Save(config, section, prefix);
}

bool cParameterGroup::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    mChildren.Load(config, section, prefix);
    return cParameter::Load(config, section, prefix);
}

void cParameterGroup::CreateKey()
{
    // Takes in all children, unlike cParameterGroupEnum, which limits itself to the keyed ones.
    mChildren.CreateKeys(false);
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterGroup::DeleteKey()
{
    mChildren.DeleteKeys(false);
    // CreateKey can name the new state outright, but after a deletion it depends on the keys that
    // are left, so the change is handled as a key change.
    KeysChanged();
    CallUpdateGUICB(eKeysChanged);
}

// ---- cParameterGroupBool

cParameterGroupBool::cParameterGroupBool(cFilter* filter, cWString const& name, bool value, eDisplay display,
                                         cWString const& help)
    : cSimpleParameter<bool>(filter, name, value, eGroupBool, true, 0, display, help, cWString(), true)
{
    AppendKeyID(0, 0);
}

bool cParameterGroupBool::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"on", mValue);
    config->Set(section, prefix + L"disclosed", mDisclosed);
    mChildren.Save(config, section, prefix);
    return cParameter::Save(config, section, prefix);
}

bool cParameterGroupBool::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Missing entries load as switched off and closed, whatever the group held before.
    Value(config->Get(section, prefix + L"on", false));
    mDisclosed = config->Get(section, prefix + L"disclosed", false);
    mChildren.Load(config, section, prefix);
    return cParameter::Load(config, section, prefix);
}

void cParameterGroupBool::ValueKey()
{
    // The children go first, so the group's own listener is called after they have passed on their
    // values.
    mChildren.ValueKeys();
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterGroupBool::BeginRenderRange(int first, int last)
{
    mChildren.BeginRenderRange(first, last);
    // EndRenderRange puts this copy back, so the two calls must come as a pair, this one first.
    mSavedValue = mValue;
}

void cParameterGroupBool::EndRenderRange(int first, int last)
{
    mChildren.EndRenderRange(first, last);
    mValue = mSavedValue;
    // Only the widget is told of the restored value; the listener isn't called.
    CallUpdateGUICB(eValueChanged);
}

// ---- cParameterGroupEnum

cParameterGroupEnum::cParameterGroupEnum(cFilter* filter, cWString const& name, int value, eDisplay display,
                                         cWString const& help)
    : cSimpleParameter<int>(filter, name, value, eGroupEnum, true, 0, display, help, cWString(), 1)
{
    AppendKeyID(0, 0);
}

cParameter* cParameterGroupEnum::CurrentParameter() const
{
    // The value is used as an index into the children but may lie outside them. With three
    // children, 2 gives the last, while 3 and -1 give null.
    return mValue >= 0 && mValue < mChildren.Count() ? mChildren.At(mValue) : nullptr;
}

int cParameterGroupEnum::KeysStateKButton()
{
    // A negative state bypasses the button entirely: no key is created or deleted.
    if (mKeyState < 0)
        return mKeyState;
    return GroupKeyButton(this, mKeyState);
}

bool cParameterGroupEnum::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"enum", mValue);
    config->Set(section, prefix + L"disclosed", mDisclosed);
    mChildren.Save(config, section, prefix);
    return cParameter::Save(config, section, prefix);
}

bool cParameterGroupEnum::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    Value(config->Get(section, prefix + L"enum", 0));
    mDisclosed = config->Get(section, prefix + L"disclosed", false);
    mChildren.Load(config, section, prefix);
    bool const ok = cParameter::Load(config, section, prefix);
    // The value was set before the children were loaded, so the listener is called again once they
    // hold their loaded settings.
    ValueChanged();
    return ok;
}

void cParameterGroupEnum::CreateKey()
{
    KeyList* l = Keys();
    // When reached through GroupKeyButton the list is already locked, and this pair is nested
    // inside that one.
    if (l)
        kl_lockrefresh(l);
    mChildren.CreateKeys(true);
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
    if (l)
        kl_unlockrefresh(l);
}

void cParameterGroupEnum::DeleteKey()
{
    // mKeyState isn't changed here; on the button's path GroupKeyButton works it out from the
    // remaining keys.
    mChildren.DeleteKeys(true);
    CallUpdateGUICB(eKeysChanged);
}

} // namespace nFilterStack
