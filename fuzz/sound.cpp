// Sound files, decoded through FFmpeg.
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "platform/sounddecode.h"

#include <cstdlib>

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    static bool const quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    cDecodedSound sound;
    if (DecodeSoundFile(file.Write(data, size).c_str(), sound)) {
        int const frame = sound.channels * (sound.bits / 8);
        if (frame < 1 || sound.bytes % frame != 0 || sound.rate < 1)
            __builtin_trap();
        // Touch the first and last byte: the block is what it says.
        volatile std::uint8_t edge = sound.data[0];
        edge = sound.data[sound.bytes - 1];
        (void)edge;
        std::free(sound.data);
    }
    return 0;
}
