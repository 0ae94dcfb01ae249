// Stand-in: until the movie registry exists only DEEP and GIF files open as movies,
// through their own readers; FLI/FLC and QuickTime files are no movies.
#include "playback/moviesequence.h"

#include "formats/alphamode.h"
#include "formats/deepmovie.h"
#include "formats/gif.h"
#include "formats/imagefilename.h"
#include "project/moviesequence.h"

#include <initializer_list>
#include <new>

namespace {

struct cReader {
    void* handle = nullptr;
    int (*read)(void*, int, RGBABlock*) = nullptr;
    int (*close)(void*) = nullptr;
};

int ReadFrame(MovieSequence* sequence, int n, RGBABlock* block)
{
    auto* r = static_cast<cReader*>(sequence->mUser);
    return r && r->read ? r->read(r->handle, n, block) : 0;
}

void Close(MovieSequence* sequence)
{
    if (auto* r = static_cast<cReader*>(sequence->mUser)) {
        if (r->close)
            r->close(r->handle);
        delete r;
    }
    delete sequence;
}

} // namespace

int IsMovieSequenceEx(char const* path, int* width, int* height, int* frameCount, nField::eFieldOrder* fieldOrder,
                      double* rate, double* aspect)
{
    if (!path)
        return -1;
    if (DeepIsMovieSequence(path, width, height, frameCount, fieldOrder, rate, aspect))
        return 1001;
    if (GifIsMovieSequence(path, width, height, frameCount, fieldOrder, rate, aspect))
        return 1003;
    return -1;
}

int TestMovieExtension(char const* path)
{
    if (!path)
        return -1;
    if (test_ext(path, ".FLC") == 0 || test_ext(path, ".FLI") == 0)
        return 1002;
    if (test_ext(path, ".DIP") == 0 || test_ext(path, ".DEEP") == 0)
        return 1001;
    if (test_ext(path, ".GIF") == 0)
        return 1003;
    for (char const* e : {".swf", ".qt", ".mov", ".mpg", ".mpeg", ".pict"})
        if (test_ext(path, e) == 0)
            return 1009;
    return -1;
}

MovieSequence* OpenMovieFileSequence(char const* path)
{
    int width = 0, height = 0, frames = 0;
    double rate = 0.0, aspect = 0.0;
    nField::eFieldOrder order = nField::kNoFieldOrder;
    int const kind = IsMovieSequenceEx(path, &width, &height, &frames, &order, &rate, &aspect);
    if (kind < 0 || width < 1 || height < 1)
        return nullptr;
    auto* r = new (std::nothrow) cReader;
    if (!r)
        return nullptr;
    if (kind == 1001) {
        r->handle = DeepOpenMovie(path);
        r->read = DeepMovieGetFrame;
        r->close = DeepCloseMovie;
        if (r->handle)
            DeepMovieInfo(static_cast<deepMovie*>(r->handle), &width, &height, &frames);
    } else {
        r->handle = GifOpenMovie(path);
        r->read = GifMovieGetFrame;
        r->close = GifCloseMovie;
    }
    auto* sequence = r->handle ? new (std::nothrow) MovieSequence : nullptr;
    if (!sequence) {
        if (r->handle)
            r->close(r->handle);
        delete r;
        return nullptr;
    }
    sequence->mWidth = width;
    sequence->mHeight = height;
    sequence->mFrameCount = frames > 0 ? frames : 1;
    sequence->mFrameRate = rate;
    sequence->mFieldOrder = int(order);
    sequence->mAlphaMode = int(GetAlphaLoadMode());
    sequence->mUser = r;
    sequence->mReadFrame = ReadFrame;
    sequence->mClose = Close;
    return sequence;
}
