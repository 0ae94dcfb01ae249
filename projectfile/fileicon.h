// Icons of image and movie files, made once per modification time and kept in
// the file-information cache.
#pragma once

#include "core/wstring.h"

struct RGBABlock;

// A new icon of the file whose longer side is 128 pixels (its stored thumbnail
// for frame 0 when it has one); frame is the movie image shown. Null for names
// of known non-image kinds (not opened) and files that cannot be read.
RGBABlock* GereLoadIcon(char const* name, int frame);

// A new copy of the file's icon, owned by the caller, or null. Mode 1 makes the
// icon when none is cached; mode 2 answers only for a path the cache already
// holds; any other mode answers from the cache only.
RGBABlock* GetCacheFileIcon(cWString const& path, int mode);
