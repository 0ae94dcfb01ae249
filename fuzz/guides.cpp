// Guide files (".gui"): a sectioned text holding the counts and positions of
// the vertical and horizontal guides. Whatever the file holds, the lists must
// come out sorted downward, finite and without repeats, and no longer than the
// positions the file holds plus one.
#include "fuzzblock.h"
#include "display/guides.h"

#include "fuzz/fuzzinput.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(std::vector<double> const& list, std::size_t size)
{
    if (list.size() > size + 1)
        std::abort();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!std::isfinite(list[i]) || (i > 0 && !(list[i - 1] > list[i])))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    ClearGuides();
    if (LoadGuidesFile(file.Write(data, size).c_str())) {
        // A position takes at least four bytes ("gx0=").
        Check(GuidesX(), size / 4);
        Check(GuidesY(), size / 4);
    }
    ClearGuides();
    return 0;
}
