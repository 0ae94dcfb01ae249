// The stack preview on a small current project: a still layer 8 x 2, its page
// and untouched images in a drawing context of the test's, each preview shown
// (the page as the displays receive it) recorded, and an in-place filter that
// inverts the colour and notes the render context it was given.
#pragma once

#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/metacontext.h"
#include "filterstack/meta/previewsettings.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/undolist.h"
#include "tests/project/packfixture.h"
#include "tools/newfoncdraw.h"

#include <string>
#include <vector>

namespace nPreviewTest {

using namespace nFilterStack;

// One record shared by every cInvertFilter, so a test reads it without holding the filter. The
// count and the ranges add up across renders, while the plain values are overwritten and tell of
// the latest render. A test that compares ranges for several cases has to clear them between
// cases.
struct cSeen {
    int renders = 0;
    bool preview = false;
    double quality = 0;
    int first = -1, last = -1, current = -1;
    std::vector<std::pair<int, int>> ranges; // +1 begin, -1 end (with the first frame)
    int preserve = -1;
};
inline cSeen gSeen;

// Inverts red, green and blue in place.
class cInvertFilter : public cFilter {
public:
    explicit cInvertFilter(cStack* stack) : cFilter(stack, cWString(L"TestInvert"), cWString(L"Invert"), true) {}
    // In place means that Render gets one block, which holds the source on entry and the result on
    // return.
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassB; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }
    void BeginRenderRange(int first, int last) override
    {
        // Noted before the base class runs, so the list keeps the order in which the calls arrive.
        // One range starting at frame 0 leaves {1, 0} and then {-1, 0}.
        gSeen.ranges.emplace_back(1, first);
        cFilter::BeginRenderRange(first, last);
    }
    void EndRenderRange(int first, int last) override
    {
        gSeen.ranges.emplace_back(-1, first);
        cFilter::EndRenderRange(first, last);
    }
    void Render(RGBABlock* dst, cRenderContext const& context) override
    {
        ++gSeen.renders;
        gSeen.preview = context.preview;
        gSeen.quality = context.quality;
        gSeen.first = context.first;
        gSeen.last = context.last;
        gSeen.current = context.current;
        // The mask flips the upper three bytes and leaves the lowest, so a channel of 20 becomes
        // 235. Flipping twice restores the input: a stack run twice over the same page would read
        // as plain again, not as inverted.
        for (int i = 0; i < dst->width * dst->height; ++i)
            dst->pixels[i] ^= 0xffffff00u;
    }
    // With no makeMeta set, as AddInvert leaves it, the filter offers no handle context. Tests
    // that need one set makeMeta before they add the filter.
    cMetaContext* InstallMeta() override { return makeMeta ? makeMeta(this) : nullptr; }
    cMetaContext* (*makeMeta)(cFilter*) = nullptr;
};

// A handle context that logs its calls.
inline std::vector<std::string> gCalls;
// All contexts write to the one list gCalls, so the calls of several contexts appear in the order
// they happened and the name tells them apart. Ticks, enter and inactivate are left out of the
// log; tests compare the whole list, so logging them too would change what those tests expect.
class cLogContext : public cMetaContext {
public:
    explicit cLogContext(cFilter* filter, char const* name = "ctx") : cMetaContext(filter), mName(name) {}
    // Logging the destructor lets a test tell a context that was merely stopped from one that was
    // deleted. A context on the test's own stack logs this as well, when its scope ends.
    ~cLogContext() override { Log("delete"); }
    void MetaMoveEvent(cPointDevice const*) override { Log("move"); }
    void MetaClearPreview() override { Log("clear"); }
    void MetaRefreshPreview(int, int, int, int) override { Log("refresh"); }
    void MetaShutDown() override { Log("shutdown"); }
    void MetaAbort() override { Log("abort"); }
    void MetaTicks() override {}
    void MetaEnter() override {}
    void MetaActivate() override { Log("activate"); }
    void MetaInactivate() override {}
    void MetaRefreshHud() override { Log("hud"); }
    void MetaStart() override { Log("start"); }
    void MetaStop() override { Log("stop"); }

private:
    void Log(char const* what) { gCalls.push_back(mName + " " + what); }
    std::string mName;
};

class PreviewTest : public PackTest {
protected:
    static constexpr int W = 8;
    static constexpr int H = 2;

    void SetUp() override
    {
        PackTest::SetUp();
        // These records are globals and outlive a test, so each test starts by emptying them.
        gSeen = cSeen();
        gCalls.clear();
        mProject = new cMultiProject(W, H, "preview", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        cLayer* layer = PUNewLayerEx(mProject, nullptr, 1);
        PUChangeCurrentLayer(layer, 0);
        mPage = AllocBlock(W, H);
        mUndo = AllocBlock(W, H);
        // Both blocks start out equal. The second channel runs from 0 to 150 over the 16 pixels,
        // so it fits a byte and gives each pixel a value of its own; a pixel copied to the wrong
        // place is therefore noticed.
        for (int i = 0; i < W * H; ++i)
            mPage->pixels[i] = mUndo->pixels[i] = nPixel::Make(255, 10 * i, 20, 30);
        mContext.Width = W;
        mContext.Height = H;
        mContext.Image = mPage;
        mContext.UndoImage = mUndo;
        // The page is copied at the moment it is shown, because later drawing changes the same
        // block. The lambda captures nothing, which is why the list it fills is static. It reads W
        // * H pixels, so an image put into the context must hold at least 16.
        mContext.PreviewChangeCB = [](ToolContext* ctx, int, int, int, int) {
            sgShown.push_back(std::vector<Pixel>(ctx->Image->pixels, ctx->Image->pixels + W * H));
        };
        mRecord.Context = &mContext;
        sgShown.clear();
        InitStackGUI();
        panel = GetCurrentStackGUI();
        // The mode and the split are kept outside the fixture and tests change them freely. They
        // are saved here and put back in TearDown so that one test does not affect the next.
        mSavedMode = PreviewMode();
        mSavedX = PreviewSplitX();
        mSavedY = PreviewSplitY();
    }
    void TearDown() override
    {
        // The panel goes first, while the project and the image blocks still exist.
        DeleteCurrentStackGUI();
        PreviewMode(mSavedMode);
        PreviewSplitX(mSavedX);
        PreviewSplitY(mSavedY);
        ULReset();
        // The project stops being the current one before it is deleted, so the current project is
        // not left pointing at freed memory.
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        rgbablock_free(mPage);
        rgbablock_free(mUndo);
        PackTest::TearDown();
    }
    cInvertFilter* AddInvert()
    {
        auto* f = new cInvertFilter(panel->Stack());
        panel->AddFilter(f, -1);
        return f;
    }
    // The untouched pixel i, and it inverted.
    static Pixel Plain(int i) { return nPixel::Make(255, 10 * i, 20, 30); }
    // Uses the same mask as cInvertFilter::Render. The two must change together, or Letters would
    // give "?" for filtered pixels.
    static Pixel Inverted(int i) { return Plain(i) ^ 0xffffff00u; }
    // "p" plain, "i" inverted, "?" anything else, one letter a pixel, rows by "/".
    static std::string Letters(std::vector<Pixel> const& shown)
    {
        std::string s;
        for (int i = 0; i < W * H; ++i) {
            if (i && i % W == 0)
                s += '/';
            // With a left split at 0.25 of 8 pixels, pixels 0 and 1 of each row are plain and the
            // rest inverted, which gives "ppiiiiii/ppiiiiii".
            s += shown[i] == Plain(i) ? 'p' : shown[i] == Inverted(i) ? 'i' : '?';
        }
        return s;
    }
    // Compares with the computed pixels and not with the other block, so a change made to the page
    // and the undo image alike is still found.
    bool Untouched(RGBABlock const* b) const
    {
        for (int i = 0; i < W * H; ++i)
            if (b->pixels[i] != Plain(i))
                return false;
        return true;
    }

    static inline std::vector<std::vector<Pixel>> sgShown;
    cMultiProject* mProject = nullptr;
    RGBABlock* mPage = nullptr;
    RGBABlock* mUndo = nullptr;
    ToolContext mContext;
    NewFoncDraw mRecord;
    cStackGUI* panel = nullptr;
    ePreviewMode mSavedMode = kPreviewFull;
    double mSavedX = 0.5, mSavedY = 0.5;
};

} // namespace nPreviewTest
