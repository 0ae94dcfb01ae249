// Footage through its frame cache: a clip over the input (the first byte picks
// the file's kind by its name), with the size, timing, fields, interpolation and
// rotation of the next bytes, read through a packed sequence linked to it: frames,
// blends, icons, and every frame turned into pixels of the image cache.
#include "fuzzblock.h"
#include "fuzzcache.h"
#include "fuzzinput.h"
#include "playback/moviesequence.h"
#include "project/imagecachecontrol.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "project/sourceclip.h"

#include <cstdlib>
#include <memory>

namespace {

bool Setup()
{
    FuzzImageCache(std::int64_t(64) << 20);
    cProjectHooks hooks;
    hooks.openMovieSource = OpenMovieSource;
    SetProjectHooks(hooks);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const ready = Setup();
    (void)ready;
    static cFuzzNamedFile tga("tga"), bmp("bmp"), gif("gif"), flc("flc"), dip("dip"), pcx("pcx"), png("png"),
        numbered("0001.tga");
    cFuzzNamedFile* const files[] = {&tga, &bmp, &gif, &flc, &dip, &pcx, &png, &numbered};
    cFuzzBytes in(data, size);
    cFuzzNamedFile& file = *files[in.Byte() % 8];
    // The clip: frames used, clip size (the sequence's), source size, orders, count, flags.
    int const first = in.Byte() % 4, last = first + in.Byte() % 8;
    int const w = 1 + in.Byte() % 96, h = 1 + in.Byte() % 64;
    int const srcW = 1 + in.Word() % 256, srcH = 1 + in.Word() % 256;
    auto const srcOrder = nField::eFieldOrder(in.Byte() % 3), dstOrder = nField::eFieldOrder(in.Byte() % 3);
    int const count = 1 + in.Byte() % 24;
    std::uint8_t const flags = in.Byte();
    int const angle = (flags & 4) ? 90 * (in.Byte() % 4) + in.Byte() % 3 : 0;
    std::string const path = file.Write(in.Data(), in.Size());

    auto* clip = new cPackAnimParent(cWString(path.c_str(), cWString::eUTF8), PreMultiply, first, last, srcW, srcH,
                                     srcOrder, w, h, dstOrder, count, (flags & 1) != 0, angle);
    clip->mFade = (flags & 2) != 0;
    std::unique_ptr<cPackAnim> seq(new cPackAnim(w, h, clip->GetLink(0)));
    tFuzzBlock block(AllocBlock(w, h));
    tFuzzBlock icon(AllocBlock(40, 30));
    for (int pos : {0, 1, count - 1, 1}) {
        if (pos < 0 || pos >= seq->Count())
            continue;
        seq->GetImage(block.get(), pos);
        seq->BlendImage(block.get(), pos, 128);
        seq->GetIcon(pos, icon.get());
    }
    if (flags & 8)
        seq->Preload(nullptr, 0);
    seq.reset(); // the last reference deletes the clip
    return 0;
}
