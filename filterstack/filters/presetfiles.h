// Files that two filters read from the bin menu's import: the key framer's
// key files (".akf") and the particles' settings files (".set").
#pragma once

#include "filterstack/filters/particlefiles.h"

class cWString;

namespace nFilterStack {

class cFilter;

// True when the file was read into the filter (a key framer); false, with no
// key changed, for another filter or a file without a key list.
[[nodiscard]] bool LoadAKFFile(cFilter* keyFramer, cWString const& path);

} // namespace nFilterStack
