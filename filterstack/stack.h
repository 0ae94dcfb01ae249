// The effect stack: an ordered list of filters applied one after the other to
// an image, saved and loaded as a section of a configuration file, feeding the
// keyframe editor's time line, and owner of the shared bin of saved stacks.
#pragma once

#include "core/array.h"
#include "core/auid.h"
#include "core/wstring.h"

#include <memory>

class cBin;
class cError;
class cFileConfig;
struct KeyList;
struct RGBABlock;

namespace nFilterStack {

class cFilter;
class cRenderContext;
class cWorkBlocks;

class cStack {
public:
    explicit cStack(cWString const& name);
    // Deletes the filters in list order, then the fake key list.
    ~cStack();
    cStack(cStack const&) = delete;
    cStack& operator=(cStack const&) = delete;

    static cAuid StaticClassAUID();
    static cAuid StaticBinAUID();

    cWString const& Name() const { return mName; }
    // The one way a filter joins the stack, at index (past the last: appended):
    // the stack owns it from then on. False, the filter still the caller's,
    // for none or a stack that holds nLimits::kStackFilters already.
    bool InsertFilter(int index, cFilter* filter);
    bool AddFilter(cFilter* filter) { return InsertFilter(FilterCount(), filter); }
    // Takes the filter out without deleting it.
    void RemoveFilter(cFilter* filter);
    cFilter* Filter(int index) const { return mFilters[index]; }
    int FilterCount() const { return mFilters.Count(); }

    // A key list owned by this stack, for a filter's constructor.
    KeyList* NewKeys(char const* name, char const* nameId);
    // A list without channels, shown when no filter is selected.
    KeyList* FakeKeys() const { return mFakeKeys; }

    // While set the stack holds at most one filter (the panel's simple mode).
    bool SimpleMode() const { return mSimpleMode; }
    void SimpleMode(bool on) { mSimpleMode = on; }

    void LockRefresh() { ++mRefreshLock; }
    void UnlockRefresh() { --mRefreshLock; }
    int RefreshLockCount() const { return mRefreshLock; }

    // "Count" and "Filter_%02d" in section, each filter in a section named by
    // its instance identifier.
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& folder);
    // Replaces the filters by those of the section (filterstack/stackread.h);
    // unknown classes are skipped. False, the filters kept, for a damaged
    // stack. With consume the sections read are deleted.
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& folder, bool consume);
    // Replaces the filters by the one filter of a filter preset file (section "Filter").
    [[nodiscard]] bool LoadFromFilterBin(cFileConfig* config, cWString const& folder);
    // Replaces the filters by those of another stack (one read aside), in their
    // order, as Load does; they belong to this stack from then on and the other
    // is left empty.
    void TakeFilters(cStack* from);

    // While a range is open the filters hold the values of the frame being
    // rendered; the range's end gives them back the values of the current time,
    // as the frame and key notices received meanwhile set it.
    void BeginRenderRange(int first, int last);
    void EndRenderRange(int first, int last);
    // Renders src into dst through the active filters before stop (all when
    // null). Null on success and when cancelled (dst then holds src); else an
    // error "NOFILTERS", "NOTHINGTORENDER" or "NOMEM" that the caller deletes.
    // At "NOMEM" dst holds src and the context holds the block refused.
    // The frame-sized blocks a render works in are kept for the next render
    // (a preview, a range of applied frames) until released or the stack goes.
    cError* RenderUpTo(RGBABlock const* src, RGBABlock* dst, cFilter const* stop,
                       cRenderContext const& context) const;
    cError* Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) const
    {
        return RenderUpTo(src, dst, nullptr, context);
    }
    // Frees the kept work blocks; WorkBytes is what they hold.
    void ReleaseWorkBlocks();
    long long WorkBytes() const;

    // The keyframe editor's callbacks.
    void CurrentImageChanged(double frame);
    void CurrentKeyChanged(double keyTime);
    void CurrentKeyRefresh();
    // The same for one filter of the stack (one just loaded), nothing for another
    // filter: the others keep their values, so that loading N filters appended
    // one by one costs about N.
    void FilterKeyRefresh(cFilter* filter);
    double WrapKeyToImage(double keyTime);
    // While the stack panel is open: makes the list the editor's, bound to this stack.
    void ChangeKeyList(KeyList* list);

    // The shared bin of saved stacks: each Acquire adds a user, the last
    // Release deletes it.
    static cBin* AcquireBin();
    static void ReleaseBin(cBin* bin);

private:
    void Clear();
    // Appended through the panel when it is open; one refused is deleted.
    void Append(cFilter* filter);

    cWString mName;
    cArrayPtr<cFilter> mFilters;
    KeyList* mFakeKeys;
    int mRefreshLock = 0;
    bool mSimpleMode = false;
    std::unique_ptr<cWorkBlocks> mWork;
    mutable bool mRendering = false;
    int mRangeDepth = 0;
    // A frame or key notice came while a render range was open.
    bool mNoticeInRange = false;
};

} // namespace nFilterStack
