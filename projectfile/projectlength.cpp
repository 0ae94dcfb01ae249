/*
 * Finds a project's length by walking its chunks from header to header, seeking past the image
 * data. A still layer counts by the stop in its header, an animation by the image chunks after it.
 * The largest end found is the result, and any damage met on the way turns it into 0.
 */
#include "projectfile/projectlength.h"

#include "core/fiofile.h"
#include "formats/byteorder.h"
#include "projectfile/projectformat.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace nProjectFile;

int ProjectFileFrameCount(char const* path)
{
    FIOFile* file = path ? FIOOpenFile(path, kFIORead) : nullptr;
    if (!file)
        return 0;
    long long const length = OSSeek(file, 0, 2);
    unsigned char head[12];
    if (length < 12 || OSSeek(file, 0, 0) != 0 || OSRead(file, head, 12) != 12 || std::memcmp(head, "FORM", 4) != 0 ||
        std::memcmp(head + 8, "VLMP", 4) != 0) {
        OSClose(file);
        return 0;
    }
    long long frames = 1, at = 12;
    bool whole = true;
    // An animation layer ends where its images end: its header's stop is trusted
    // no further than the image chunks that follow it carry.
    long long animStart = 0, animImages = -1;
    // Closes the animation being counted: a start of 10 with three images ends at 13 frames,
    // counted from frame 0. It must run before a new header replaces animStart, and once more
    // after the loop.
    auto endAnimation = [&] {
        if (animImages > 0 && animStart >= 0)
            frames = std::max(frames, animStart + animImages);
        animImages = -1;
    };
    // A frame past the numbers a project file may give: the file is damaged.
    auto beyond = [](long long frame) { return !FramesWithinLimit(frame, frame); };
    while (at + 8 <= length) {
        unsigned char chunk[8];
        if (OSSeek(file, at, 0) != at || OSRead(file, chunk, 8) != 8) {
            whole = false;
            break;
        }
        std::uint32_t const id = std::uint32_t(GetBE32(chunk));
        long long const size = std::uint32_t(GetBE32(chunk + 4));
        // Both sides are 64-bit, so a huge declared size cannot wrap round and pass.
        if (size > length - at - 8) {
            whole = false;
            break;
        }
        if ((id == Id("LRHD") || id == Id("LRXS")) && size >= kHdStop + 4) {
            endAnimation();
            unsigned char header[kHdCount + 4] = {};
            // Short headers are accepted; the bytes they lack stay zero, so a missing image count
            // means a still layer.
            std::size_t const n = std::min<std::size_t>(sizeof header, std::size_t(size));
            if (OSRead(file, header, n) != long(n)) {
                whole = false;
                break;
            }
            long long const start = std::int32_t(GetBE32(header + kHdStart)),
                            stop = std::int32_t(GetBE32(header + kHdStop));
            bool const animation = GetBE32(header + kHdCount) != 0;
            if (beyond(start) || (!animation && beyond(stop))) {
                whole = false;
                break;
            }
            if (animation) {
                animStart = start;
                animImages = 0;
            } else if (start >= 0 && stop >= start) {
                // Frames count from 0, so a stop of 24 makes 25 frames.
                frames = std::max(frames, stop + 1);
            }
        } else if ((id == Id("DBOD") || id == Id("SRAW") || id == Id("LDLT")) && animImages >= 0) {
            // The image's own frame: the last may lie at the bound, as the reader takes it.
            if (beyond(animStart + ++animImages - 1)) {
                whole = false;
                break;
            }
        }
        // Chunks start on even offsets: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    endAnimation();
    OSClose(file);
    return whole ? int(std::min<long long>(frames, INT_MAX)) : 0;
}
