// A packed image sequence seen as a frame source.
#pragma once

#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "raster/rgbablock.h"

#include <new>

// A frame source whose frames are the images of a sequence (which must outlive
// it), with the project's field order, rate and pixel aspect; null when it cannot be made.
inline MovieSequence* MoviePackAnim(cMultiProject* project, cPackAnim* anim)
{
    if (!anim)
        return nullptr;
    MovieSequence* seq = new (std::nothrow) MovieSequence;
    if (!seq)
        return nullptr;
    seq->mWidth = anim->Width();
    seq->mHeight = anim->Height();
    seq->mFrameCount = anim->Count();
    seq->mFieldOrder = project ? project->mFieldOrder : 0;
    seq->mFrameRate = project ? project->mFrameRate : 0.0;
    seq->mPixelAspect = project ? project->mPixelRatio : 1.0;
    seq->mAlphaMode = 1; // premultiplied, as stored
    seq->mUser = anim;
    // The images of footage say why they cannot be read as they are shown.
    seq->mRead = [](MovieSequence* s, int n, RGBABlock* block) {
        return cFrameRead::Of(static_cast<cPackAnim*>(s->mUser)->GetImage(block, n) != 0);
    };
    seq->mClose = [](MovieSequence* s) { delete s; };
    return seq;
}
