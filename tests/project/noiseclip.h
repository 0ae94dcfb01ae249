// A layer over the frames of a source clip of noise footage (every pixel its own,
// each frame its own), for the tests of what is kept of a read that a quit cut
// short: the clip draws its frames under the load break, and the footage's reads
// ask it as the program's movie readers do.
#pragma once

#include "core/savebreak.h"
#include "project/layer.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/sourceclip.h"
#include "raster/rgbablock.h"

struct cNoiseFootage {
    MovieSequence seq;
    int frames = 0;

    static int Read(MovieSequence* s, int n, RGBABlock* block)
    {
        auto* f = static_cast<cNoiseFootage*>(s->mUser);
        if (n < 0 || n >= f->frames || LoadBreakPending())
            return 0;
        unsigned r = 2654435761u * unsigned(n + 1);
        for (int i = 0; i < block->width * block->height; ++i) {
            r = r * 1103515245u + 12345u;
            block->pixels[i] = nPixel::Make(255, (r >> 8) & 0xff, (r >> 16) & 0xff, (r >> 24) & 0xff);
        }
        return 1;
    }
    static void Close(MovieSequence* s) { delete static_cast<cNoiseFootage*>(s->mUser); }
};

// An animation layer of `frames` clip frames from frame 0, inserted after `after`
// (at the top when null): footage of twice the project's size, shrunk into its
// frames, so that a frame's draw asks the break once a row. The clip goes with
// the layer's last image (cPackAnimParent::DeleteList takes what is left).
inline cLayer* NoiseClipLayer(cMultiProject* project, cLayer* after, int frames)
{
    int const w = project->mWidth, h = project->mHeight;
    auto* f = new cNoiseFootage;
    f->frames = frames;
    f->seq.mWidth = 2 * w;
    f->seq.mHeight = 2 * h;
    f->seq.mFrameCount = frames;
    f->seq.mUser = f;
    f->seq.mRead = [](MovieSequence* s, int n, RGBABlock* b) { return cFrameRead::Of(cNoiseFootage::Read(s, n, b) != 0); };
    f->seq.mClose = cNoiseFootage::Close;
    auto* clip = new cPackAnimParent(&f->seq, NoAlpha, 0, frames - 1, w, h, nField::kNoFieldOrder, w, h,
                                     nField::kNoFieldOrder, frames, false, 0);
    cLayer* l = PUNewLayerEx(project, after, 2);
    l->ConvertToAnim(new cPackAnim(w, h, clip->GetLink(0)));
    return l;
}
