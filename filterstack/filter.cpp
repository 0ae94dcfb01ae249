#include "filterstack/filter.h"

#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "filterstack/bin.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/keyname.h"
#include "filterstack/parameter.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "keyframes/keylist.h"
#include "platform/mousechange.h"
#include "raster/rgbablock.h"
#include "requester/workgauge.h"
#include "tools/toolhooks.h"

#include <cmath>
#include <cstring>

namespace nFilterStack {

namespace {

// The key list's notices reach its filter (its user data).
int FilterKeysRefresh(KeyList* l, int id)
{
    if (cFilter* filter = static_cast<cFilter*>(l->userData))
        filter->KeysChangedCB(id);
    return 0;
}

void DetachKeys(KeyList* l)
{
    if (!l)
        return;
    l->owner = nullptr;
    l->userData = nullptr;
    l->change = kl_change;
    l->refresh = kl_refresh;
    l->posRefresh = nullptr;
}

void CopyPixels(RGBABlock const* src, RGBABlock* dst)
{
    if (src->pixels && dst->pixels && src != dst)
        std::memcpy(dst->pixels, src->pixels, size_t(dst->width) * size_t(dst->height) * sizeof(Pixel));
}

// Keeps a copy of image in grab, reusing its storage while the size stays.
RGBABlock* Grab(RGBABlock*& grab, RGBABlock const* image)
{
    if (!image)
        return nullptr;
    if (grab && (grab->width != image->width || grab->height != image->height || !grab->pixels)) {
        delete grab;
        grab = nullptr;
    }
    if (!grab)
        grab = AllocBlockFast(image->width, image->height);
    if (grab)
        CopyPixels(image, grab);
    return grab;
}

cWString CurveName(cWString const& localeName)
{
    return localeName + cWString(GetLocalString(25912), cWString::eDefault);
}

} // namespace

cFilter::cFilter(cStack* stack, cWString const& name, cWString const& localeName, bool automaticKeyIds)
    : mStack(stack), mName(name), mLocaleName(localeName), mUserName(localeName), mAutoKeyIDs(automaticKeyIds),
      mInstance(true, "<AUTO>"), mTimeWrapperProfile(new cProfile(CurveName(localeName)))
{
    for (int& counter : mKeyIDCounters)
        counter = 1;
    cMBString const locale8(localeName);
    cMBString const name8(name);
    mKeys = stack ? stack->NewKeys(locale8.Chars(), name8.Chars()) : NewKeyList(locale8.Chars(), name8.Chars());
    AttachKeys();
}

cFilter::cFilter(cFilter const& other, bool detached)
    : mStack(detached ? nullptr : other.mStack), mName(other.mName), mLocaleName(other.mLocaleName),
      mUserName(other.mUserName), mActive(other.mActive), mDisclosed(other.mDisclosed),
      mAutoKeyIDs(other.mAutoKeyIDs), mInstance(true, "<AUTO>"), mTimeWrapper(other.mTimeWrapper),
      mTimeWrapperProfile(other.mTimeWrapperProfile->Clone())
{
    for (int& counter : mKeyIDCounters)
        counter = 1;
    mKeys = other.mKeys ? other.mKeys->ops.duplicate(other.mKeys) : nullptr;
    if (!mKeys)
        return;
    if (detached) {
        DetachKeys(mKeys);
    } else {
        mKeys->owner = other.mKeys->owner;
        mKeys->change = other.mKeys->change;
        mKeys->posRefresh = other.mKeys->posRefresh;
        AttachKeys();
    }
}

cFilter::~cFilter()
{
    cStack* stack = mStack;
    if (stack)
        stack->LockRefresh();
    // The parameters remove their channels: no notice may reach a filter going away.
    DetachKeys(mKeys);
    for (int i = 0; i < mParameters.Count(); ++i)
        delete mParameters[i];
    mParameters.Remove(0, mParameters.Count());
    FreeKeyList(mKeys);
    mKeys = nullptr;
    delete mGrabBefore;
    delete mGrabAfter;
    delete mTimeWrapperProfile;
    if (stack)
        stack->UnlockRefresh();
}

cBin* cFilter::NewFilterBin(cAuid const& binId, cWString const& name)
{
    std::string const home = nToolHooks::ConfigHome();
    cFileSystemPath folder;
    if (!home.empty()) {
        folder = cFileSystemPath(cWString(home.c_str(), cWString::eUTF8));
        folder += L"fsf";
        folder += name;
    }
    return new cBin(binId, name, folder);
}

void cFilter::AttachKeys()
{
    if (!mKeys)
        return;
    mKeys->userData = this;
    mKeys->refresh = FilterKeysRefresh;
}

void cFilter::PatchNotInStack()
{
    mStack = nullptr;
    DetachKeys(mKeys);
}

void cFilter::MoveToStack(cStack* stack)
{
    mStack = stack;
    if (mKeys)
        mKeys->owner = stack;
}

void cFilter::AddParameter(cParameter* parameter)
{
    if (!parameter)
        return;
    MakeKeys(parameter);
    mParameters.Append(parameter);
}

void cFilter::MakeKeys(cParameter* parameter)
{
    if (parameter->IsStatic())
        return;
    cArray<int> ids = parameter->KeyIDs();
    if (mAutoKeyIDs) {
        cArray<int> const types = parameter->KeyIDTypes();
        for (int i = 0; i < ids.Count() && i < types.Count(); ++i) {
            int const type = types[i];
            if (type >= 0 && type < kKeyIDTypes)
                ids[i] = mKeyIDCounters[type]++;
        }
    }
    parameter->MakeKeys(ids);
}

void cFilter::ResetAllValues()
{
    if (mKeys)
        mKeys->ops.clearparams(mKeys, 0);
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->RedrawPreview();
}

void cFilter::BeginRenderRange(int first, int last)
{
    for (int i = 0; i < mParameters.Count(); ++i)
        mParameters[i]->BeginRenderRange(first, last);
}

void cFilter::EndRenderRange(int first, int last)
{
    for (int i = 0; i < mParameters.Count(); ++i)
        mParameters[i]->EndRenderRange(first, last);
}

void cFilter::RenderTime(double time)
{
    double const keyTime = WrapTime(time);
    for (int i = 0; i < mParameters.Count(); ++i)
        mParameters[i]->RenderTime(keyTime, time);
}

void cFilter::Render(RGBABlock* dst, cRenderContext const& context)
{
    // Reached from the other default: neither is implemented, dst holds the source.
    if (mInDefaultRender)
        return;
    RGBABlock* copy = context.NewBlock(dst->width, dst->height);
    if (copy && copy->pixels) {
        CopyPixels(dst, copy);
        mInDefaultRender = true;
        Render(copy, dst, context);
        mInDefaultRender = false;
    }
    delete copy;
}

void cFilter::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    CopyPixels(src, dst);
    if (mInDefaultRender)
        return;
    mInDefaultRender = true;
    Render(dst, context);
    mInDefaultRender = false;
}

bool cFilter::KeyRange(double& first, double& last) const
{
    if (!mKeys)
        return false;
    first = mKeys->ops.getfirstkeypos(mKeys, 0);
    last = mKeys->ops.getlastkeypos(mKeys, 0);
    return true;
}

double cFilter::WrapTime(double time) const
{
    double first = 0.0;
    double last = 0.0;
    if (!mTimeWrapper || !KeyRange(first, last) || first == last)
        return time;
    double u = (time - first) / (last - first);
    if (u < 0.0)
        u = 0.0;
    if (u > 1.0)
        u = 1.0;
    return first + (last - first) * mTimeWrapperProfile->Evaluate(1.0 - u);
}

double cFilter::ProfileTime(double time) const
{
    double first = 0.0;
    double last = 0.0;
    if (!mTimeWrapper || !KeyRange(first, last) || first == last)
        return 0.0;
    return (time - first) / (last - first);
}

double cFilter::WrapKeyToImage(double keyTime) const
{
    double first = 0.0;
    double last = 0.0;
    if (!mTimeWrapper || !KeyRange(first, last) || mKeys->ops.getnumkeys(mKeys, 0) == 0)
        return keyTime;
    double const from = std::trunc(first);
    double const to = std::trunc(last);
    // Keys read from a file may lie far apart: past nLimits::kKeyScanFrames
    // whole frames the scan takes every step-th frame, so that it always ends.
    double const step =
        to - from > nLimits::kKeyScanFrames ? std::ceil((to - from) / nLimits::kKeyScanFrames) : 1.0;
    if (!std::isfinite(step))
        return keyTime;
    double best = from;
    double bestDistance = -1.0;
    for (long k = 0; k <= long(nLimits::kKeyScanFrames) && from + double(k) * step <= to; ++k) {
        double const f = from + double(k) * step;
        double const distance = std::fabs(keyTime - WrapTime(f));
        if (bestDistance < 0.0 || distance < bestDistance) {
            bestDistance = distance;
            best = f;
        }
    }
    return best;
}

void cFilter::SetTime(double time)
{
    SetKeyTime(WrapTime(time));
    mTimeChanged(time);
}

void cFilter::SetKeyTime(double keyTime)
{
    if (mKeys)
        mKeys->ops.changepos(mKeys, keyTime, 1);
    KeysChangedCB(0);
}

void cFilter::KeysChangedCB(int channel)
{
    for (int i = 0; i < mParameters.Count(); ++i) {
        cParameter* p = mParameters[i];
        if (channel == 0) {
            p->KeysChanged();
            continue;
        }
        cArray<int> const ids = p->KeyIDs();
        for (int k = 0; k < ids.Count(); ++k)
            if (ids[k] == channel) {
                p->KeysChanged();
                break;
            }
    }
}

void cFilter::GrabRenderBuffer(eGrabRenderBuffer mode)
{
    delete mGrabBefore;
    delete mGrabAfter;
    mGrabBefore = nullptr;
    mGrabAfter = nullptr;
    mGrabMode = mode;
}

void cFilter::BufferBeforeRender(RGBABlock const* image)
{
    if (mGrabMode != eGrabBefore && mGrabMode != eGrabBoth)
        return;
    if (RGBABlock* copy = Grab(mGrabBefore, image))
        BufferBeforeRenderGrabbed(copy);
}

void cFilter::BufferAfterRender(RGBABlock const* image)
{
    if (mGrabMode != eGrabAfter && mGrabMode != eGrabBoth)
        return;
    if (RGBABlock* copy = Grab(mGrabAfter, image))
        BufferAfterRenderGrabbed(copy);
}

bool cFilter::Save(cFileConfig* config, cFileSystemPath const&, cWString const& section)
{
    config->Set(section, L"ClassAUID", ClassAUID());
    config->Set(section, L"LocaleName", mLocaleName);
    config->Set(section, L"Name", mName);
    config->Set(section, L"UserName", mUserName);
    config->Set(section, L"TimeWrapper", mTimeWrapper);
    mTimeWrapperProfile->SaveSub(config, section, L"TimeWrapperProfile");
    for (int i = 0; i < mParameters.Count(); ++i)
        (void)mParameters[i]->Save(config, section, KeyName("Param_%d_", i)); // keys in memory: true
    config->Set(section, L"Active", mActive);
    config->Set(section, L"Disclosed", mDisclosed);
    config->Set(section, L"AutoKeyIDGeneration", mAutoKeyIDs);
    return true;
}

bool cFilter::Load(cFileConfig* config, cFileSystemPath const&, cWString const& section)
{
    if (config->Get(section, L"ClassAUID", cAuid()) != ClassAUID())
        return false;
    bool const busy = cPushMouse::sgLockChange == 0;
    int const previous = busy ? MouseChange(2) : 0;
    mLocaleName = config->Get(section, L"LocaleName", mLocaleName);
    mName = config->Get(section, L"Name", mName);
    mUserName = config->Get(section, L"UserName", mUserName);
    mTimeWrapper = config->Get(section, L"TimeWrapper", mTimeWrapper);
    (void)mTimeWrapperProfile->LoadSub(config, section, L"TimeWrapperProfile"); // none: the curve stays
    for (int i = 0; i < mParameters.Count(); ++i)
        (void)mParameters[i]->Load(config, section, KeyName("Param_%d_", i)); // answers true
    mActive = config->Get(section, L"Active", mActive);
    mDisclosed = config->Get(section, L"Disclosed", mDisclosed);
    mAutoKeyIDs = config->Get(section, L"AutoKeyIDGeneration", mAutoKeyIDs);
    if (mStack)
        mStack->FilterKeyRefresh(this);
    if (busy)
        MouseChange(previous);
    return true;
}

} // namespace nFilterStack
