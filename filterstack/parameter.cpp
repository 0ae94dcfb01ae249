#include "filterstack/parameter.h"

#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "filterstack/filter.h"
#include "filterstack/keyname.h"
#include "filterstack/stack.h"
#include "keyframes/filter16.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keylist.h"

namespace nFilterStack {

cParameter::cParameter(cFilter* filter, cWString const& name, eType type, bool isStatic, int, eDisplay display,
                       cWString const& help, cWString const& unit)
    : mFilter(filter), mName(name), mType(type), mStatic(isStatic), mDisplay(display), mHelp(help), mUnit(unit)
{
}

cParameter::~cParameter()
{
    ResetUpdateGUICB();
    mValueChanged = cFunctor0();
    if (mStatic)
        return;
    if (KeyList* l = Keys())
        for (int i = 0; i < mKeyIDs.Count(); ++i)
            if (mKeyIDs[i] != 0)
                l->ops.removeparams(l, mKeyIDs[i]);
}

KeyList* cParameter::Keys() const
{
    return mFilter ? mFilter->Keys() : nullptr;
}

void cParameter::Name(cWString const& name)
{
    KeyList* l = Keys();
    if (l && MainKeyID() != 0)
        l->ops.renameparams(l, MainKeyID(), cMBString(name).Chars());
    mName = name;
    CallUpdateGUICB(eValueChanged);
}

void cParameter::LockRefresh()
{
    if (!mStatic && mFilter && mFilter->Stack())
        mFilter->Stack()->LockRefresh();
}

void cParameter::UnlockRefresh()
{
    if (!mStatic && mFilter && mFilter->Stack())
        mFilter->Stack()->UnlockRefresh();
}

void cParameter::KeysChanged()
{
    if (KeyCount() == 0)
        mKeyState = kNoKey;
    else
        mKeyState = IsKey() ? kKeyHere : kKeysElsewhere;
}

int cParameter::KeysStateKButton()
{
    if (mStatic)
        return mKeyState;
    KeyList* l = Keys();
    if (mKeyState == kNoKey || mKeyState == kKeysElsewhere) {
        if (l)
            kl_lockrefresh(l);
        CreateKey();
        mKeyState = kKeyHere;
        if (l)
            kl_unlockrefresh(l);
    } else if (mKeyState == kKeyHere) {
        if (l)
            kl_lockrefresh(l);
        DeleteKey();
        mKeyState = KeyCount() > 0 ? kKeysElsewhere : kNoKey;
        if (l)
            kl_unlockrefresh(l);
    }
    return mKeyState;
}

int cParameter::KeysStateValue()
{
    if (mStatic)
        return mKeyState;
    if (mKeyState == kKeysElsewhere || mKeyState == kKeyHere) {
        CreateKey();
        mKeyState = kKeyHere;
    }
    return mKeyState;
}

bool cParameter::IsKey() const
{
    KeyList* l = Keys();
    return l && MainKeyID() != 0 && l->ops.iskey(l, MainKeyID()) != 0;
}

int cParameter::KeyCount() const
{
    KeyList* l = Keys();
    if (mStatic || !l || MainKeyID() == 0)
        return 0;
    return l->ops.getnumkeys(l, MainKeyID());
}

bool cParameter::IsKeyToLeft() const
{
    int const n = KeyCount();
    if (n == 0)
        return false;
    KeyList* l = Keys();
    return l->ops.getkeypos(l, MainKeyID(), 0) < l->pos;
}

bool cParameter::IsKeyToRight() const
{
    int const n = KeyCount();
    if (n == 0)
        return false;
    KeyList* l = Keys();
    return l->ops.getkeypos(l, MainKeyID(), n - 1) > l->pos;
}

double cParameter::FindKeyToLeft() const
{
    double best = kNoKeyLeft;
    int const n = KeyCount();
    KeyList* l = Keys();
    for (int i = 0; i < n; ++i) {
        double const t = l->ops.getkeypos(l, MainKeyID(), i);
        if (t < l->pos && (best == kNoKeyLeft || t > best))
            best = t;
    }
    return best;
}

double cParameter::FindKeyToRight() const
{
    double best = kNoKeyRight;
    int const n = KeyCount();
    KeyList* l = Keys();
    for (int i = 0; i < n; ++i) {
        double const t = l->ops.getkeypos(l, MainKeyID(), i);
        if (t > l->pos && (best == kNoKeyRight || t < best))
            best = t;
    }
    return best;
}

void cParameter::GoToKeyLeft()
{
    if (mStatic && !IsGroup())
        return;
    double const t = FindKeyToLeft();
    if (t != kNoKeyLeft)
        GoToKeyTime(t, true);
}

void cParameter::GoToKeyRight()
{
    if (mStatic && !IsGroup())
        return;
    double const t = FindKeyToRight();
    if (t != kNoKeyRight)
        GoToKeyTime(t, true);
}

void cParameter::GoToKeyTime(double time, bool select)
{
    KeyList* l = Keys();
    if (!l) {
        Filter16_KeyChangePosition(time);
        return;
    }
    kl_lockrefresh(l);
    Filter16_KeyChangePosition(time);
    l->ops.changepos(l, time, 1);
    l->ops.setselkey(l, 0, -1, 0);
    if (select)
        l->ops.setsel(l, 0, 1);
    kl_unlockrefresh(l);
    // The layer panel re-reads its key selection with its key rows.
    nKeyframeHooks::LPRedrawKeysChanged();
}

void cParameter::DeleteKey()
{
    if (mStatic)
        return;
    KeyList* l = Keys();
    if (l && MainKeyID() != 0) {
        double const now = l->pos;
        for (int i = 0; i < mKeyIDs.Count(); ++i) {
            int const id = mKeyIDs[i];
            if (id == 0)
                continue;
            // Removing shifts the later keys down: walk backwards.
            bool removed = false;
            for (int k = l->ops.getnumkeys(l, id) - 1; k >= 0; --k)
                if (l->ops.getkeypos(l, id, k) == now)
                    removed |= l->ops.removekeynum(l, id, k) != 0;
            // The channel's value here is now the one its other keys give.
            if (KeyParams* p = removed ? l->ops.getkeyparam(l, id) : nullptr)
                p->ops.setpos(p, now, 1);
        }
    }
    CallUpdateGUICB(eKeysChanged);
    // That value is held and shown.
    KeysChanged();
}

namespace {

struct cTimes {
    cArray<double>* out;
};

int CollectTime(KeyParams*, KeyEntry* key, void* data)
{
    static_cast<cTimes*>(data)->out->Append(key->pos);
    return 1;
}

} // namespace

cArray<double> cParameter::KeyTimes(int keyId) const
{
    cArray<double> times;
    KeyList* l = Keys();
    if (mStatic || !l || keyId == 0)
        return times;
    cTimes visit{&times};
    l->ops.enumkeys(l, keyId, CollectTime, &visit, 0);
    return times;
}

bool cParameter::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    KeyList* l = mStatic ? nullptr : Keys();
    if (l)
        for (int i = 0; i < mKeyIDs.Count(); ++i)
            if (mKeyIDs[i] != 0)
                l->SaveParam(config, section, prefix + KeyName("Key_%d_", i), mKeyIDs[i]);
    config->Set(section, prefix + L"_MyName", mName);
    return true;
}

bool cParameter::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    KeyList* l = mStatic ? nullptr : Keys();
    if (l)
        for (int i = 0; i < mKeyIDs.Count(); ++i)
            if (mKeyIDs[i] != 0)
                (void)l->LoadParam(config, section, prefix + KeyName("Key_%d_", i), mKeyIDs[i]); // none: as it was
    KeysChanged();
    return true;
}

} // namespace nFilterStack
