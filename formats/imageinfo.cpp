#include "formats/imageinfo.h"

#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/wstring.h"
#include "formats/bmp.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/jpegfile.h"
#include "formats/deep.h"
#include "formats/ilbm.h"
#include "formats/psd.h"
#include "formats/pcx.h"
#include "formats/pngfile.h"
#include "formats/ppm.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool Ext(char const* name, char const* ext)
{
    return std::strlen(name) >= 4 && test_ext(name, ext) == 0;
}

// The size from the BMHD chunk of an IFF image; none (0 x 0, which the callers
// refuse as damaged) when there is none.
void WalkBmhd(char const* name, ImageInfo* info)
{
    cFileReader file(4096);
    std::uint8_t head[12];
    if (!file.Open(name) || !file.Read(head, sizeof head)
        || (std::memcmp(head + 8, "ILBM", 4) != 0 && std::memcmp(head + 8, "PBM ", 4) != 0
            && std::memcmp(head + 8, "RGB8", 4) != 0))
        return;
    for (;;) {
        std::uint8_t chunk[8];
        if (!file.Read(chunk, sizeof chunk))
            break;
        if (std::memcmp(chunk, "BMHD", 4) == 0) {
            std::uint8_t bmhd[20];
            if (!file.Read(bmhd, sizeof bmhd))
                break;
            info->width = std::int16_t(GetBE16(bmhd));
            info->height = std::int16_t(GetBE16(bmhd + 2));
            return;
        }
        if (!file.Skip((std::uint64_t(GetBE32(chunk + 4)) + 1) / 2 * 2))
            break;
    }
}

// The IFF form type of the file, "" when it is no IFF form.
std::string FormType(char const* name)
{
    cFileReader file(16);
    std::uint8_t head[12];
    if (!file.Open(name) || !file.Read(head, sizeof head) || std::memcmp(head, "FORM", 4) != 0)
        return {};
    return std::string(reinterpret_cast<char const*>(head + 8), 4);
}

} // namespace

int ImageFileInfo(char const* name, ImageInfo* info, bool stillsOnly)
{
    ImageInfo local;
    ImageInfo& r = info ? *info : local;
    r = ImageInfo();
    if (!name)
        return -1;
    int kind = -1, w = 0, h = 0, depth = 0;
    bool deep = false;
    if (nOS::nFileUtils::Exists(cFileSystemPath(cWString(name, cWString::eUTF8)))) {
        if (Ext(name, ".TGA") || Ext(name, ".VST")) {
            TestTGA(name, &w, &h, nullptr);
            kind = 3;
        }
        if (kind < 0 && Ext(name, ".BMP") && testBMP(name, &w, &h, &depth) == 0) {
            h = h < 0 ? (h == INT32_MIN ? 0 : -h) : h;
            kind = 8;
        }
        if (kind < 0 && Ext(name, ".PCX") && testPCX(name, &w, &h, &depth) == 0)
            kind = 9;
        if (kind < 0 && Ext(name, ".PNG") && check_png(name, &w, &h, &depth))
            kind = 11;
        if (kind < 0 && Ext(name, ".PPM") && IsPPMFile(name, &w, &h))
            kind = 6;
        if (kind < 0 && Ext(name, ".PSD") && TestPhotoshop(name, &w, &h, &depth) == 0)
            kind = 12;
        if (kind < 0) {
            std::string const type = FormType(name);
            if (type == "DEEP") {
                deep = true;
            } else if (type == "VLMP") {
                kind = 1;
                testDEEP(name, &w, &h);
            } else if (type == "ILBM" || type == "PBM " || type == "RGB8") {
                kind = 2;
                r.kind = 2;
                WalkBmhd(name, &r);
                w = r.width;
                h = r.height;
            }
        }
        if (kind < 0 && !deep && TestJPeg(name, &w, &h) == 0)
            kind = 5;
        if (kind < 0 && !deep && TestSun(name, &w, &h, &depth))
            kind = 7;
        if (kind < 0 && !deep && test6Rn(name, &w, &h) == 0)
            kind = 4;
        if (kind < 0 && !deep) {
            if (auto check = FormatsHooks().pifileCheck) {
                int mw = 0, mh = 0;
                if (check(name, &mw, &mh) > 0) {
                    kind = 15;
                    w = mw;
                    h = mh;
                }
            }
        }
    }
    if (kind > 0) {
        r.kind = kind;
        r.width = w;
        r.height = h;
        r.frameCount = 1;
        r.fieldOrder = nField::eFieldOrder(0);
        r.frameRate = 0.0;
        r.pixelAspect = 1.0;
        return kind;
    }
    r = ImageInfo();
    if (stillsOnly)
        return -1;
    auto movie = FormatsHooks().isMovieSequenceEx;
    int const movieKind = movie ? movie(name, &r) : -1;
    if (movieKind < 0)
        r = ImageInfo();
    r.kind = movieKind < 0 ? -1 : movieKind;
    return r.kind;
}

int IsExtentionImageFile(char const* name)
{
    if (!name)
        return 0;
    if (std::strncmp(name, "::{", 3) == 0)
        return -1;
    static char const* const kOther[] = {".cmd", ".pdf", ".bat", ".com", ".dll", ".rar", ".arj", ".zip", ".tar",
                                         ".bin", ".doc", ".txt", ".qrv", ".rtf", ".lnk", ".nfo", ".reg", ".r00",
                                         ".r01", ".htm", ".html", ".dot", ".net", ".pwd", ".psw", ".dso", ".obj",
                                         ".o",   ".mcw", ".wps", ".bak", ".lib", ".mp3", ".wav", ".c",   ".cpp",
                                         ".h"};
    static char const* const kStills[] = {".TGA", ".VST", ".BMP", ".PCX", ".PNG", ".PPM",  ".PSD",
                                          ".cin", ".dip", ".deep", ".plx", ".vlm", ".qen", ".tiff",
                                          ".tif", ".sun", ".rle", ".iff", ".lbm", ".jpg", ".ilbm"};
    for (char const* e : kOther)
        if (test_ext(name, e) == 0)
            return -1;
    for (char const* e : kStills)
        if (test_ext(name, e) == 0)
            return 1;
    auto movie = FormatsHooks().testMovieExtension;
    return movie && movie(name) >= 0 ? 2 : 0;
}
