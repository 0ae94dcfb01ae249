/*
 * Builds clips whose colours tell clip and frame apart, lays them into animation layers, and
 * checks which clips are listed as dependencies and what preloading reads. Preloading replaces a
 * frame's link to its clip by pixels of the layer's own, so the tests watch two things: the number
 * of linked frames must fall, while the colours must stay the same. The last test adds work gauge
 * hooks to stop a preload halfway.
 */
#include "tests/project/editfixture.h"
#include "tests/core/scopedtable.h"

#include "layerpanel/dependencies.h"
#include "project/moviesequence.h"
#include "project/sourceclip.h"
#include "project/workgauge.h"
#include "requester/popup.h"
#include "requester/popupdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Clip frame k is the solid picture of colour base + k.
struct Footage {
    MovieSequence seq;
    int base = 0;
};

// The colour follows from the clip's base: frame 2 of a clip with base 30 is colour 32. Reading
// succeeds for whatever frame is asked.
int ReadFootage(MovieSequence* s, int n, RGBABlock* block)
{
    block->Fill(Colour(static_cast<Footage*>(s->mUser)->base + n));
    return 1;
}

// The sequence is a member of the Footage deleted here, so s itself is gone after this call and
// must not be used again.
void CloseFootage(MovieSequence* s)
{
    delete static_cast<Footage*>(s->mUser);
}

struct PopFree {
    void operator()(Pop* p) const { FreePopDir(p); }
};
using PopPtr = std::unique_ptr<Pop, PopFree>;

// Text and id of every line.
std::string Lines(Pop const* pop)
{
    std::string s;
    // The popup is an array ended by an entry without text; a null popup gives an empty string.
    for (Pop const* l = pop; l && l->text; ++l)
        s += std::string(l->text) + "=" + std::to_string(l->id) + " ";
    return s;
}

// At namespace scope, so that the gauge hooks can count without capturing anything.
int gGaugeOn = 0, gGaugeOff = 0;

class Dependencies : public EditTest {
protected:
    void TearDown() override
    {
        SetWorkGaugeHooks(cWorkGaugeHooks());
        EditTest::TearDown();
        // The clips go last, since frames of the layers built here may still link to them.
        cPackAnimParent::DeleteList();
    }
    // A clip of `frames` frames named by path, showing colours base, base + 1, ...
    cPackAnimParent* Clip(wchar_t const* path, int frames, int base)
    {
        auto* f = new Footage;
        f->base = base;
        f->seq.mWidth = W;
        f->seq.mHeight = H;
        f->seq.mFrameCount = frames;
        f->seq.mUser = f;
        f->seq.mRead = [](MovieSequence* s, int n, RGBABlock* b) { return cFrameRead::Of(ReadFootage(s, n, b) != 0); };
        f->seq.mClose = CloseFootage;
        // The range is inclusive, 0 to frames - 1. Callers do not delete the clip;
        // cPackAnimParent::DeleteList in TearDown does.
        auto* clip = new cPackAnimParent(&f->seq, NoAlpha, 0, frames - 1, W, H, nField::kNoFieldOrder, W, H,
                                         nField::kNoFieldOrder, frames, false, 0);
        clip->mPath = path;
        return clip;
    }
    // An animation layer over the frames of each clip in turn.
    cLayer* FootageLayer(std::initializer_list<cPackAnimParent*> clips)
    {
        // The first clip starts the sequence and the others are appended frame by frame: clips of
        // 2 and 3 frames fill positions 0 to 1 and 2 to 4. The list must name at least one clip.
        auto* seq = new cPackAnim(W, H, (*clips.begin())->GetLink(0));
        for (auto it = clips.begin() + 1; it != clips.end(); ++it) {
            cPackAnim more(W, H, (*it)->GetLink(0));
            for (int i = 0; i < more.Count(); ++i)
                cPackAnim::PasteImage(&more, i, seq, seq->Count());
        }
        cLayer* l = PUNewLayerEx(mProject, nullptr, 2);
        l->ConvertToAnim(seq);
        return l;
    }
    // Number of frames that still link to a clip. The layer must hold an animation, as mAnim is
    // used unchecked.
    static int Linked(cLayer* l) { return l->mAnim->TouchParent(); }
};

TEST_F(Dependencies, ListsTheClipsInUseInListOrder)
{
    cPackAnimParent* a = Clip(L"/footage/a.mov", 2, 10);
    cPackAnimParent* unused = Clip(L"/footage/b.mov", 2, 20);
    cPackAnimParent* c = Clip(L"/footage/shots/c0001.tga", 3, 30);
    cPackAnimParent* d = Clip(L"", 1, 40);
    ScopedTable const texts("$25091 \"Untitled\"\n");
    cLayer* both = FootageLayer({c, a}); // added in the other order
    cLayer* other = FootageLayer({d});
    (void)unused;

    // The layer holds c before a, yet a is listed first because it was created first. Ids count
    // only the listed clips, so the unused b takes none, and the text is the file name without its
    // folder.
    EXPECT_EQ(Lines(PopPtr(GetLayerDependenciesPopup(both, 50001)).get()), "a.mov=50001 c0001.tga=50002 ");
    EXPECT_EQ(Lines(PopPtr(GetDependenciesPopup(mProject, 1001)).get()),
              "a.mov=1001 c0001.tga=1002 Untitled=1003 ");
    (void)other;
    // Layers holding only their own pixels list nothing.
    cLayer* plain = AnimLayer(nullptr, 2, 1);
    EXPECT_EQ(GetLayerDependenciesPopup(plain, 50001), nullptr);
    EXPECT_EQ(GetLayerDependenciesPopup(nullptr, 50001), nullptr);
    cLayer* empty = PUNewLayerEx(mProject, nullptr, 4);
    EXPECT_EQ(GetLayerDependenciesPopup(empty, 50001), nullptr);
}

TEST_F(Dependencies, PreloadingOneClipReadsOnlyItsFrames)
{
    cPackAnimParent* a = Clip(L"/footage/a.mov", 2, 10);
    Clip(L"/footage/between.mov", 2, 20); // listed between, used by nobody
    cPackAnimParent* c = Clip(L"/footage/c.mov", 3, 30);
    cLayer* l = FootageLayer({a, c});
    cLayer* other = FootageLayer({c});
    std::string const frames = Frames(l);
    ASSERT_EQ(frames, "10 11 30 31 32");

    LoadLayerDependenciesPos(l, 5); // beyond the list
    EXPECT_EQ(Linked(l), 5);
    // Positions count the clips this layer uses, so a is 0 and c is 1, whatever lies between them
    // in the clip list. Reading c's three frames leaves 5 - 3 = 2 links.
    LoadLayerDependenciesPos(l, 1); // the second clip the layer uses: c
    EXPECT_EQ(Linked(l), 2);
    EXPECT_EQ(Frames(l), frames);
    EXPECT_EQ(Linked(other), 3) << "another layer keeps its links";

    // The same count over the whole project: position 0 is a, whose two frames are the last links
    // of l.
    LoadProjectDependenciesPos(mProject, 0); // a, now used by l alone
    EXPECT_EQ(Linked(l), 0);
    EXPECT_EQ(Linked(other), 3);
    LoadProjectDependencies(mProject);
    EXPECT_EQ(Linked(other), 0);
    EXPECT_EQ(Frames(l), frames);
    EXPECT_EQ(Frames(other), "30 31 32");
}

TEST_F(Dependencies, AStopSkipsTheRemainingLayersAndClosesTheGauge)
{
    cPackAnimParent* a = Clip(L"/footage/a.mov", 3, 10);
    cLayer* lower = FootageLayer({a});
    cLayer* upper = FootageLayer({a}); // the top layer, preloaded first
    gGaugeOn = gGaugeOff = 0;
    cWorkGaugeHooks gauge;
    gauge.isOn = [] { return gGaugeOn > gGaugeOff; };
    gauge.on = [](char const*) { ++gGaugeOn; };
    gauge.off = [] { ++gGaugeOff; };
    // A nonzero answer asks for a stop, here once two frames are done. Of the upper layer's three
    // frames one therefore stays linked, and the lower layer is not begun.
    gauge.trace = [](int n, int) { return n >= 2 ? 1 : 0; };
    SetWorkGaugeHooks(gauge);

    LoadProjectDependencies(mProject);
    EXPECT_EQ(gGaugeOn, 1);
    EXPECT_EQ(gGaugeOff, 1);
    EXPECT_EQ(Linked(upper), 1) << "the layer in hand keeps the frames already read";
    EXPECT_EQ(Linked(lower), 3);

    // The stop does not carry over: the next preload opens the gauge again and reads two frames
    // before it is stopped in turn.
    LoadLayerDependencies(lower);
    EXPECT_EQ(gGaugeOn, 2);
    EXPECT_EQ(gGaugeOff, 2);
    EXPECT_EQ(Linked(lower), 1);
}

} // namespace
