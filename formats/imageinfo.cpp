/*
 * Finds the kind of a file in two stages: by the still detectors of the format table, then by the
 * movie hook. ImageFileInfo opens the file's content through those detectors and fills the
 * caller's record, while IsExtentionImageFile judges the name alone. Detectors and hook run under
 * a cFormatTurn, so those that can't run at once on several threads wait for each other.
 */
#include "formats/imageinfo.h"

#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/wstring.h"
#include "formats/fileformat.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/intern/formatturn.h"

#include <cstring>

int ImageFileInfo(char const* name, ImageInfo* info, bool stillsOnly)
{
    ImageInfo local;
    // A null info is allowed: the results then go to a local record, and only the returned kind
    // matters.
    ImageInfo& r = info ? *info : local;
    r = ImageInfo();
    if (!name)
        return -1;
    int kind = -1, w = 0, h = 0;
    if (nOS::nFileUtils::Exists(cFileSystemPath(cWString(name, cWString::eUTF8)))) {
        for (cFileFormat const& f : FileFormats()) {
            if (!f.detect || (f.byExtension && !HasFormatExtension(f, name)))
                continue;
            w = h = 0;
            eDetected detected;
            {
                // The braces end the turn right after the detector, before the next row or the
                // movie test takes its own.
                cFormatTurn const turn(f.atOnce);
                detected = f.detect(name, &w, &h);
            }
            if (detected == eDetected::kYes)
                kind = f.kind;
            // An answer that is neither yes nor no also ends the search, with kind still -1, so
            // the movie test comes next.
            if (detected != eDetected::kNo)
                break;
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
    cFormatTurn const turn(false);
    int const movieKind = movie ? movie(name, &r) : -1;
    // Drops whatever the hook wrote into the record before it refused the file.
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
    for (char const* e : kOther)
        if (test_ext(name, e) == 0)
            return -1;
    // Runs after the list above, so an extension listed there answers -1 even if a format row or
    // the movie hook knows it.
    if (cFileFormat const* f = FileFormatOfName(name); f && f->stills)
        return 1;
    auto movie = FormatsHooks().testMovieExtension;
    return movie && movie(name) >= 0 ? 2 : 0;
}
