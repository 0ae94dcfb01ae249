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
    while (at + 8 <= length) {
        unsigned char chunk[8];
        if (OSSeek(file, at, 0) != at || OSRead(file, chunk, 8) != 8) {
            whole = false;
            break;
        }
        std::uint32_t const id = std::uint32_t(GetBE32(chunk));
        long long const size = std::uint32_t(GetBE32(chunk + 4));
        if (size > length - at - 8) {
            whole = false;
            break;
        }
        if ((id == Id("LRHD") || id == Id("LRXS")) && size >= kHdStop + 4) {
            unsigned char header[kHdStop + 4];
            if (OSRead(file, header, sizeof header) != long(sizeof header)) {
                whole = false;
                break;
            }
            long long const start = std::int32_t(GetBE32(header + kHdStart)),
                            stop = std::int32_t(GetBE32(header + kHdStop));
            if (start >= 0 && stop >= start)
                frames = std::max(frames, stop + 1);
        }
        at += 8 + size + (size & 1);
    }
    OSClose(file);
    return whole ? int(std::min<long long>(frames, INT_MAX)) : 0;
}
