// The mask brushes' script commands: a text of words and values from a script.
// Whatever the text, the reply stays within its buffer, the numbers the words
// set stay within their ranges and the opacity table follows the opacity.
// Words that read or write curve files are left out (they name files).
#include "fuzzblock.h"
#include "tools/brushes/airbrush.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/pencil.h"
#include "tools/brushes/warp.h"
#include "tools/brushes/wetbrush.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static NewTool* tools[] = {GetAirbrush16Tool(), GetWetbrush16Tool(), GetPencilbrush16Tool(),
                               GetOilbrush16Tool(), GetWarpbrush16Tool()};
    if (size < 1)
        return 0;
    NewTool* tool = tools[data[0] % 5];
    Airbrush16Tool* t = AsAirbrush(tool);
    if (!t)
        std::abort();
    std::string text(reinterpret_cast<char const*>(data + 1), size - 1);
    if (text.find("profile") != std::string::npos || text.find("PROFILE") != std::string::npos)
        return 0;
    char reply[80];
    std::memset(reply, 'z', sizeof reply);
    tool->ToolCMD(tool, text.c_str(), reply, 64);
    if (std::strlen(reply) >= 64 || reply[64] != 'z')
        std::abort();
    if (!(t->Radius >= 1 && t->Radius <= 1000) || t->Power < 0 || t->Power > 100 || t->Opacity < 1 ||
        t->Opacity > 100 || t->Aspect < 1 || t->Aspect > 100 || t->Angle <= -360 || t->Angle >= 360 ||
        !(t->StepValue >= 0) || std::isnan(t->StepDistance) || t->Grain < 0 || t->Grain > 3 ||
        (IsOilbrush(t) && !(t->Light >= 1 && t->Light <= 100)))
        std::abort();
    unsigned char table[256];
    t->Kind->fillTable(table, t->Opacity);
    if (std::memcmp(table, t->OpacityTable, 256) != 0)
        std::abort();
    return 0;
}
