// A current project of small animation layers whose images tell where they came
// from, and a snapshot of everything an edit and its undo must give back.
#pragma once

#include "packfixture.h"
#include "project/clipboard.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "project/selection.h"
#include "project/undolist.h"

#include <cstring>
#include <string>
#include <vector>

// Image of layer tag at frame f: red the tag, green f + 1 (0 for an empty image).
inline Pixel Tagged(int tag, int f)
{
    return nPixel::Make(255, tag, f + 1, 0);
}

struct TimingLayerState {
    std::string name;
    int type, start, stop;
    std::vector<int> frames; // original frame of each image, -1 when empty
    bool operator==(TimingLayerState const&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, TimingLayerState const& s)
{
    os << s.name << " t" << s.type << " " << s.start << ".." << s.stop << " [";
    for (int f : s.frames)
        os << f << " ";
    return os << "]";
}

struct TimingProjectState {
    std::vector<TimingLayerState> layers; // top first
    std::vector<int> marks;
    bool operator==(TimingProjectState const&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, TimingProjectState const& s)
{
    for (auto const& l : s.layers)
        os << "{" << l << "} ";
    os << "marks";
    for (int m : s.marks)
        os << " " << m;
    return os;
}

class TimingTest : public PackTest {
protected:
    static constexpr int kW = 8, kH = 4;

    void SetUp() override
    {
        PackTest::SetUp();
        ASSERT_EQ(cMultiProject::Current(), nullptr);
        mSavedMax = MaxUndoSize;
        MaxUndoSize = 1 << 30;
        mProject = MultiProject_NewEx(kW, kH, "edit", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        mFirst = mProject->FirstLayer();
    }
    void TearDown() override
    {
        ASelectNew(0);
        ACBFree();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        MaxUndoSize = mSavedMax;
        PackTest::TearDown();
    }

    // An animation layer named tag over start..stop inserted after `after` (null:
    // at the top), its image at frame f tagged (tag, f).
    cLayer* Anim(char const* name, int start, int stop, cLayer* after = nullptr)
    {
        cLayer* layer = PUNewLayerEx(mProject, after, 2);
        std::strcpy(layer->mName, name);
        cPackAnim* seq = AnimInitAnimEx("", kW, kH);
        for (int f = start; f <= stop; ++f) {
            Block b = SolidBlock(kW, kH, Tagged(name[0], f));
            EXPECT_TRUE(seq->PutNewImage(b.get(), seq->Count(), 0));
        }
        layer->ConvertToAnim(seq, start);
        return layer;
    }

    static std::vector<int> Frames(cLayer* layer)
    {
        std::vector<int> out;
        cPackAnim* seq = layer->mType == 2 ? layer->Anim() : layer->mStill;
        Block b(AllocBlock(layer->mWidth, layer->mHeight));
        for (int i = 0; seq && i < seq->Count(); ++i) {
            seq->GetImage(b.get(), i);
            const Pixel p = b->pixels[0];
            out.push_back(nPixel::Alpha(p) ? int(nPixel::Green(p)) - 1 : -1);
        }
        return out;
    }

    TimingProjectState State() const
    {
        TimingProjectState s;
        for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            s.layers.push_back({l->mName, l->mType, l->Start(), l->Stop(), Frames(l)});
        for (int i = 0; i < mProject->mMarks.Count(); ++i)
            s.marks.push_back(mProject->mMarks[i]);
        return s;
    }

    void SetMarks(std::vector<int> const& marks)
    {
        for (int m : marks)
            mProject->mMarks.Append(m);
    }

    // Undo then redo of the newest record give back before and after.
    void ExpectUndoRedo(TimingProjectState const& before, TimingProjectState const& after)
    {
        ASSERT_EQ(ULUndo(), 1);
        EXPECT_EQ(State(), before) << "after undo";
        ASSERT_EQ(ULRedo(), 1);
        EXPECT_EQ(State(), after) << "after redo";
    }

    cMultiProject* mProject = nullptr;
    cLayer* mFirst = nullptr;
    int mSavedMax = 0;
};
