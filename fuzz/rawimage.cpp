// Raw image records of packed sequences (the project file's frame records) and the
// clip list ("PRTL" chunk). The first byte chooses: even, records of a 128 x 64
// sequence, each a size word and its bytes; odd, a clip list.
#include "core/filememory.h"
#include "fuzzblock.h"
#include "fuzzcache.h"
#include "fuzzinput.h"
#include "project/cliplist.h"
#include "project/imagecachecontrol.h"
#include "project/packanim.h"
#include "project/sourceclip.h"
#include "core/fiofile.h"
#include "raster/rgbablock.h"

#include <cstdlib>
#include <memory>

namespace {

bool Setup()
{
    // The cache keeps everything in memory.
    FuzzImageCache(std::int64_t(256) << 20);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const ready = Setup();
    (void)ready;
    cFuzzBytes in(data, size);
    bool const clips = in.Byte() & 1;
    cFileMemory stream(in.Data(), static_cast<long long>(in.Size()));
    FIOFile file{&stream};
    if (clips) {
        ParentLoadList(&file, 128, 64, int(in.Size()), "/nonexistent/velmora-fuzz/p.vlm");
        cPackAnimParent::DeleteList();
        return 0;
    }
    std::unique_ptr<cPackAnim> sequence(new cPackAnim(cWString(), 128, 64, 1.0));
    for (int records = 0; records < 16; ++records) {
        unsigned char word[4];
        if (OSRead(&file, word, 4) != 4)
            break;
        int const recordSize = int((unsigned(word[0]) << 24) | (word[1] << 16) | (word[2] << 8) | word[3]);
        if (sequence->PutRawImage(sequence->Count(), &file, recordSize) < 0)
            break;
    }
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> block(AllocBlock(128, 64), rgbablock_free);
    for (int pos = 0; pos < sequence->Count(); ++pos)
        sequence->GetImage(block.get(), pos);
    return 0;
}
