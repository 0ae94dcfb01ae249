/*
 * Gives a sequence another length by one of two routes. StretchAnim wraps the source as a movie
 * inside a temporary clip and preloads the computed frames, while the fast route only pastes and
 * duplicates existing images. FastStretchAnim creates the destination and leaves the choice of
 * images to FastStretchAnimDest.
 */
#include "project/intern/timestretch.h"

#include "platform/quitflag.h"
#include "project/intern/moviepackanim.h"
#include "project/packanim.h"
#include "project/sourceclip.h"

#include <new>

cPackAnim* StretchAnim(cMultiProject* project, cPackAnim* source, int count, bool interpolate)
{
    if (!source || count < 1)
        return nullptr;
    MovieSequence* movie = MoviePackAnim(project, source);
    if (!movie)
        return nullptr;
    const auto order = static_cast<nField::eFieldOrder>(movie->mFieldOrder);
    cPackAnimParent* clip = new (std::nothrow)
        cPackAnimParent(movie, static_cast<eAlphaMode>(movie->mAlphaMode), 0, movie->mFrameCount - 1,
                        movie->mWidth, movie->mHeight, order, movie->mWidth, movie->mHeight, order, count,
                        interpolate, 0);
    // Until the clip exists the movie must be closed by hand; after that, deleting the clip is
    // enough.
    if (!clip) {
        movie->mClose(movie);
        return nullptr;
    }
    if (count > source->Count() && interpolate)
        clip->mFade = true;
    // Every frame of the new sequence holds a reference on the clip; the clip (and
    // with it the wrapped source) goes when the last link does.
    cPackAnim* result = new (std::nothrow) cPackAnim(source->Width(), source->Height(), clip->GetLink(0));
    if (!result) {
        delete clip;
        return nullptr;
    }
    if (!result->Preload(clip->GetLink(0), 0)) {
        delete result;
        return nullptr;
    }
    return result;
}

cPackAnim* FastStretchAnim(cPackAnim* source, int count)
{
    if (!source)
        return nullptr;
    cPackAnim* dest = AnimInitAnimEx(source->Name(), source->Width(), source->Height());
    if (!dest)
        return nullptr;
    if (!FastStretchAnimDest(source, count, dest, -1, -1)) {
        delete dest;
        return nullptr;
    }
    return dest;
}

// After a 0 return the frames appended so far stay in dest; FastStretchAnim deletes its own dest
// in that case.
int FastStretchAnimDest(cPackAnim* source, int count, cPackAnim* dest, int, int)
{
    if (!source || !dest)
        return 0;
    const int s = source->Count();
    if (s == 0)
        return 0;
    if (count < 1)
        return 1;
    const int base = dest->Count();
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        // A pending quit stops a long run (a count a script chose).
        if ((i & 4095) == 4095 && QuitPending())
            return 0;
        // The product is formed in double, so a large i * s cannot overflow an int. With 4 images
        // and count 6 the frames show images 0, 0, 1, 2, 2, 3.
        const int k = int(double(i) * s / count + 1e-6);
        // Frame 0 is pasted in every case, because the frame before it may be one that dest
        // already held.
        if (i == 0 || k != previous) {
            if (!cPackAnim::PasteImage(source, k, dest, base + i))
                return 0;
        } else if (!dest->DuplicateImage(base + i - 1)) {
            return 0;
        }
        previous = k;
    }
    return 1;
}
