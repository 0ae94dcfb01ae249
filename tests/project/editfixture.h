// A current project with page buffers for tests of the editing operations, and a
// readable picture of its whole state (layers, settings, images, timing).
#pragma once

#include "packfixture.h"

#include "core/pixel.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/undolist.h"

#include <cstdint>
#include <sstream>
#include <string>

// A picture that tells frames apart: colour c everywhere.
inline Pixel Colour(int c)
{
    return nPixel::Make(255, c & 0xff, (c * 7) & 0xff, (c * 13) & 0xff);
}

// FNV-1a of a block's pixels.
inline std::uint64_t Hash(RGBABlock const* b)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < b->width * b->height; ++i) {
        h ^= b->pixels[i];
        h *= 1099511628211ull;
    }
    return h;
}

class EditTest : public PackTest {
protected:
    static constexpr int W = 16;
    static constexpr int H = 8;

    void SetUp() override
    {
        PackTest::SetUp();
        MakeProject(0);
    }
    void MakeProject(int fieldOrder)
    {
        DropProject();
        mProject = new cMultiProject(W, H, "edit", 25.0, 1.0, fieldOrder, 0);
        MultiProject_SetCurrentDirect(mProject);
        mPage.reset(AllocBlock(W, H));
        mUndo.reset(AllocBlock(W, H));
        HImage.page = mPage.get();
        HImage.undo = mUndo.get();
        MaxUndoSize = 1 << 30;
    }
    void DropProject()
    {
        if (!mProject)
            return;
        ULReset();
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        mProject = nullptr;
        HImage.page = nullptr;
        HImage.undo = nullptr;
    }
    void TearDown() override
    {
        DropProject();
        mPage.reset();
        mUndo.reset();
        MaxUndoSize = 33554432;
        PackTest::TearDown();
    }

    // An animation layer of `frames` images coloured first, first + 1, ... from
    // frame start, inserted after `after` (at the top when null).
    cLayer* AnimLayer(cLayer* after, int frames, int first, int start = 0)
    {
        cLayer* l = PUNewLayerEx(mProject, after, 2);
        for (int i = 1; i < frames; ++i)
            l->AddImage(l->Stop());
        for (int i = 0; i < frames; ++i)
            EXPECT_TRUE(l->mAnim->PutImage(SolidBlock(W, H, Colour(first + i)).get(), i, 0));
        EXPECT_TRUE(l->SetRange(start, start + frames - 1));
        return l;
    }
    // A still layer of one colour.
    cLayer* StillLayer(cLayer* after, int colour)
    {
        cLayer* l = PUNewLayerEx(mProject, after, 1);
        l->Compress(SolidBlock(W, H, Colour(colour)).get(), 0, nullptr);
        return l;
    }
    // The colour number of an image (-1 for an empty or mixed image).
    int ColourAt(cLayer* l, int frame)
    {
        Block b(AllocBlock(W, H));
        if (l->DisplayRead(b.get(), frame) != 1)
            return -2;
        for (int c = 0; c < 256; ++c)
            if (SamePixels(b.get(), SolidBlock(W, H, Colour(c)).get()))
                return c;
        return -1;
    }
    // Colour numbers of every frame of a layer's range.
    std::string Frames(cLayer* l)
    {
        std::ostringstream s;
        for (int f = l->Start(); f <= l->Stop(); ++f)
            s << (f > l->Start() ? " " : "") << ColourAt(l, f);
        return s.str();
    }

    // Everything an edit may change, in order.
    std::string State()
    {
        std::ostringstream s;
        s << "count " << mProject->mLayerCount << " current "
          << static_cast<void const*>(mProject->mCurrentLayer) << " image "
          << mProject->CurrentFrame() << " mode " << mProject->mDisplayMode << "\n";
        Block b(AllocBlock(W, H));
        for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
            s << static_cast<void const*>(l) << " id " << l->mID << " '" << l->mName << "' type "
              << l->mType << " flags " << l->mFlags << " density " << l->mDensity << " range "
              << l->Start() << ".." << l->Stop() << " behaviour " << l->mBefore << "/" << l->mAfter
              << " thumb " << int(l->mThumbnail) << " images";
            cPackAnim* seq = l->mType == 2 ? l->mAnim : l->mStill;
            for (int i = 0; seq && i < seq->Count(); ++i) {
                seq->GetImage(b.get(), i);
                s << " " << std::hex << Hash(b.get()) << std::dec;
            }
            s << "\n";
        }
        return s.str();
    }

    cMultiProject* mProject = nullptr;
    Block mPage;
    Block mUndo;
};
