// The registry of movie file formats: the program's own, which it lists itself
// before its first use, then any registered later. It does not own the formats.
#pragma once

#include "core/auid.h"
#include "core/wstring.h"

class cFileSystemPath;

namespace nFileFormat {

class cFormat;

class cRegistry {
public:
    // Appends an entry; a null format is ignored.
    static void Register(cAuid const& id, cWString const& name, cFormat const* format);
    // The first format after previous (from the first when previous is null or
    // not listed) that can load the file's video; null when none.
    static cFormat const* LocateForVideo(cFileSystemPath const& path, cFormat const* previous);
    static int Count();
};

} // namespace nFileFormat
