#include "filterstack/stack.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/limits.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "filterstack/bin.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/keyname.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stackread.h"
#include "filterstack/workblocks.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "platform/services.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/toolhooks.h"

#include <cstring>

namespace nFilterStack {

namespace {

cBin* sgBin = nullptr;
int sgBinUsers = 0;

void CopyPixels(RGBABlock const* src, RGBABlock* dst)
{
    if (src != dst && src->pixels && dst->pixels)
        std::memcpy(dst->pixels, src->pixels, size_t(dst->width) * size_t(dst->height) * sizeof(Pixel));
}

cError* RenderError(char const* message)
{
    return cError::New("cStack", "RenderUpTo", message);
}

} // namespace

cAuid cStack::StaticClassAUID()
{
    static cAuid const id("03F2C030-2B9D-11D6-9384-00105AAFAAAB", "cStack");
    return id;
}

cAuid cStack::StaticBinAUID()
{
    static cAuid const id("32aa652e-bc40-11d7-890d-00105aafaaab", "cStackBin");
    return id;
}

cStack::cStack(cWString const& name) : mName(name), mWork(std::make_unique<cWorkBlocks>())
{
    mFakeKeys = NewKeyList(GetLocalString(25775), "fakekeys");
    if (mFakeKeys)
        mFakeKeys->owner = this;
}

cStack::~cStack()
{
    // The layer panel's key rows must not call back into a stack that is gone.
    Filter16_ForgetOwner(this);
    for (int i = 0; i < mFilters.Count(); ++i)
        delete mFilters[i];
    mFilters.Remove(0, mFilters.Count());
    FreeKeyList(mFakeKeys);
}

bool cStack::InsertFilter(int index, cFilter* filter)
{
    if (!filter || mFilters.Count() >= nLimits::kStackFilters)
        return false;
    if (index < 0 || index > mFilters.Count())
        index = mFilters.Count();
    mFilters.Insert(index, filter);
    return true;
}

void cStack::RemoveFilter(cFilter* filter)
{
    mFilters.RemoveFirst(filter);
}

KeyList* cStack::NewKeys(char const* name, char const* nameId)
{
    KeyList* l = NewKeyList(name, nameId);
    if (l)
        l->owner = this;
    return l;
}

void cStack::Clear()
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->DeleteAllFilters();
    while (mFilters.Count() > 0) {
        cFilter* filter = mFilters[mFilters.Count() - 1];
        mFilters.Remove(mFilters.Count() - 1);
        delete filter;
    }
}

void cStack::Append(cFilter* filter)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->AddFilter(filter, -1);
    else if (!AddFilter(filter))
        delete filter;
}

bool cStack::Save(cFileConfig* config, cWString const& section, cWString const& folder)
{
    // The filters replace those listed there: none of their keys stays behind.
    config->DeleteNumberedKeys(section, L"filter_");
    config->Set(section, L"Count", mFilters.Count());
    for (int i = 0; i < mFilters.Count(); ++i) {
        cFilter* filter = mFilters[i];
        cWString const id = filter->InstanceAUID().WString();
        config->Set(section, KeyName("Filter_%02d", i), id);
        config->DeleteSection(id);
        cFileSystemPath path(folder);
        path += id;
        (void)filter->Save(config, path, id); // keys in memory: true
    }
    return true;
}

bool cStack::Load(cFileConfig* config, cWString const& section, cWString const& folder, bool consume)
{
    // Read aside as every stored stack is; a damaged one changes nothing.
    eStackContent content;
    std::unique_ptr<cStack> read = ReadStackAside(config, section, folder, mName, &content);
    bool const taken = content != eStackContent::kDamaged && content != eStackContent::kTooMany &&
                       content != eStackContent::kStopped;
    if (taken)
        TakeFilters(read.get());
    if (consume && config) {
        // The filters listed there, whatever "Count" says.
        for (int i : config->NumbersPresent(section, L"filter_")) {
            cWString const name = config->Get(section, KeyName("Filter_%02d", i), cAuid()).WString();
            config->DeleteSection(name);
            config->DeleteSection(name + L"-keys");
        }
        config->DeleteSection(section);
    }
    if (!taken)
        return false;
    CurrentKeyRefresh();
    return true;
}

bool cStack::LoadFromFilterBin(cFileConfig* config, cWString const& folder)
{
    Clear();
    cAuid const classId = config->Get(L"Filter", L"ClassAUID", cAuid());
    if (cFilter* filter = cFilterRegistry::New(classId, cAuid(true, "<AUTO>"), this, config)) {
        (void)filter->Load(config, cFileSystemPath(folder), L"Filter"); // made of the section's class
        Append(filter);
    }
    return true;
}

void cStack::TakeFilters(cStack* from)
{
    if (from == this)
        return;
    Clear();
    // Taken in order, the other stack's list emptied once at the end.
    int const count = from ? from->mFilters.Count() : 0;
    for (int i = 0; i < count; ++i) {
        cFilter* filter = from->mFilters[i];
        filter->MoveToStack(this);
        Append(filter);
    }
    if (count > 0)
        from->mFilters.Remove(0, count);
    CurrentKeyRefresh();
}

void cStack::BeginRenderRange(int first, int last)
{
    if (mRangeDepth++ == 0)
        mNoticeInRange = false;
    for (int i = 0; i < mFilters.Count(); ++i)
        if (mFilters[i]->Active())
            mFilters[i]->BeginRenderRange(first, last);
}

void cStack::EndRenderRange(int first, int last)
{
    for (int i = 0; i < mFilters.Count(); ++i)
        if (mFilters[i]->Active())
            mFilters[i]->EndRenderRange(first, last);
    mRangeDepth = mRangeDepth > 0 ? mRangeDepth - 1 : 0;
    // The values put back are those of the range's start: a frame or key
    // change since then is read again from the keys, the panel told.
    if (mRangeDepth == 0 && mNoticeInRange) {
        mNoticeInRange = false;
        CurrentKeyRefresh();
    }
}

cError* cStack::RenderUpTo(RGBABlock const* src, RGBABlock* dst, cFilter const* stop,
                           cRenderContext const& context) const
{
    int const count = mFilters.Count();
    if (count == 0)
        return RenderError("NOFILTERS");
    cAbortContext watchdog(context);
    watchdog.Start();

    int end = count;
    for (int i = 0; stop && i < count; ++i)
        if (mFilters[i] == stop) {
            end = i;
            break;
        }
    int firstActive = -1;
    // The filters after the first that render into another block: each one
    // swaps the two blocks.
    int swaps = 0;
    for (int i = 0; i < end; ++i) {
        if (!mFilters[i]->Active())
            continue;
        if (firstActive < 0)
            firstActive = i;
        else if (!mFilters[i]->IsInPlace())
            ++swaps;
    }
    if (firstActive < 0) {
        watchdog.Stop();
        return RenderError("NOTHINGTORENDER");
    }
    // The kept blocks serve one render at a time; a render reached from
    // inside another makes blocks of its own.
    bool const keep = !mRendering;
    cWorkBlocks own;
    cWorkBlocks& work = keep ? *mWork : own;
    RGBABlock* second = nullptr;
    if (swaps > 0) {
        second = work.Block(cWorkBlocks::kSecond, dst->width, dst->height);
        if (!second) {
            watchdog.Stop();
            context.Refuse(BlockBytes(dst->width, dst->height), dst->width, dst->height);
            return RenderError("NOMEM");
        }
    }
    // Until the render leaves, however it leaves: the loan ended and the
    // state before it put back (a render nested in another leaves the outer
    // one rendering, its kept blocks in use).
    struct cRenderingGuard {
        bool& rendering;
        bool const before;
        cRenderContext const& context;
        bool lent = false;
        ~cRenderingGuard()
        {
            if (lent)
                context.LendScratch(nullptr);
            rendering = before;
        }
    } guard{mRendering, mRendering, context};
    mRendering = true;
    guard.lent = keep && context.LendScratch(&work);

    for (int i = 0; i < firstActive; ++i) {
        mFilters[i]->BufferBeforeRender(src);
        mFilters[i]->BufferAfterRender(src);
    }
    double const frame = context.current;
    // The first filter writes where an even number of swaps leaves the
    // result in dst. It renders from the source whether it works in place
    // or not (for one in place, as a copy then the render in place).
    RGBABlock* current = swaps % 2 == 0 ? dst : second;
    RGBABlock* other = current == dst ? second : dst;
    cFilter* f = mFilters[firstActive];
    f->RenderTime(frame);
    f->BufferBeforeRender(src);
    f->Render(src, current, context);
    f->BufferAfterRender(current);

    for (int i = firstActive + 1; i < end && !context.Refused(); ++i) {
        // The render holds the interface thread: let a stop key reach the queue.
        VLPumpEvents();
        if (context.abort.load())
            break;
        f = mFilters[i];
        if (!f->Active())
            continue;
        f->RenderTime(frame);
        f->BufferBeforeRender(current);
        if (f->IsInPlace()) {
            f->Render(current, context);
            f->BufferAfterRender(current);
        } else {
            f->Render(current, other, context);
            f->BufferAfterRender(other);
            RGBABlock* swap = current;
            current = other;
            other = swap;
        }
    }
    // A filter refused its block: the frame is the source, as a stopped one is.
    bool const refused = context.Refused();
    if (refused || context.abort.load())
        CopyPixels(src, dst);
    else if (current != dst)
        CopyPixels(current, dst);
    watchdog.Stop();
    return refused ? RenderError("NOMEM") : nullptr;
}

void cStack::ReleaseWorkBlocks()
{
    mWork->Release();
}

long long cStack::WorkBytes() const
{
    return mWork->HeldBytes();
}

void cStack::CurrentImageChanged(double frame)
{
    mNoticeInRange = mNoticeInRange || mRangeDepth > 0;
    for (int i = 0; i < mFilters.Count(); ++i)
        mFilters[i]->SetTime(frame);
}

void cStack::CurrentKeyChanged(double keyTime)
{
    mNoticeInRange = mNoticeInRange || mRangeDepth > 0;
    for (int i = 0; i < mFilters.Count(); ++i)
        mFilters[i]->SetKeyTime(keyTime);
}

void cStack::CurrentKeyRefresh()
{
    mNoticeInRange = mNoticeInRange || mRangeDepth > 0;
    for (int i = 0; i < mFilters.Count(); ++i)
        if (KeyList* l = mFilters[i]->Keys())
            mFilters[i]->SetKeyTime(l->pos);
}

void cStack::FilterKeyRefresh(cFilter* filter)
{
    // A filter that is not (yet) one of the stack's is left alone; one just
    // appended is found first.
    for (int i = mFilters.Count() - 1; i >= 0; --i) {
        if (mFilters[i] != filter)
            continue;
        mNoticeInRange = mNoticeInRange || mRangeDepth > 0;
        if (KeyList* l = filter->Keys())
            filter->SetKeyTime(l->pos);
        return;
    }
}

double cStack::WrapKeyToImage(double keyTime)
{
    cStackGUI* panel = GetCurrentStackGUI();
    cFilter* selected = panel ? panel->SelectedFilter() : nullptr;
    return selected ? selected->WrapKeyToImage(keyTime) : keyTime;
}

void cStack::ChangeKeyList(KeyList* list)
{
    cStackGUI* panel = GetCurrentStackGUI();
    if (!panel || !panel->Requester())
        return;
    Filter16_ChangeKeyList(list, cFunctor1<double>(this, &cStack::CurrentImageChanged),
                           cFunctor1<double>(this, &cStack::CurrentKeyChanged),
                           cFunctor1r<double, double>(this, &cStack::WrapKeyToImage),
                           cFunctor0(this, &cStack::CurrentKeyRefresh));
}

cBin* cStack::AcquireBin()
{
    if (!sgBin) {
        std::string const home = nToolHooks::ConfigHome();
        cFileSystemPath folder;
        if (!home.empty()) {
            folder = cFileSystemPath(cWString(home.c_str(), cWString::eUTF8));
            folder += L"filterstack";
        }
        sgBin = new cBin(StaticBinAUID(), cWString(L"FilterStack"), folder);
    }
    ++sgBinUsers;
    return sgBin;
}

void cStack::ReleaseBin(cBin*)
{
    if (sgBinUsers <= 0)
        return;
    if (--sgBinUsers == 0) {
        delete sgBin;
        sgBin = nullptr;
    }
}

} // namespace nFilterStack
