// The text tool's script command: a text of words and values from a script.
// Whatever the text, the reply stays within its buffer, the size, opacity and
// text stay within their bounds and the backup line stays within its buffer.
#include "fuzzblock.h"
#include "core/limits.h"
#include "tools/custombrush/texttool.h"
#include "core/wstring.h"
#include "tools/custombrush/textscript.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static NewTool* tool = GetTextbrush16Tool();
    Textbrush16Tool* t = AsTextTool(tool);
    if (!t)
        std::abort();
    std::string const text(reinterpret_cast<char const*>(data), size);
    char reply[80];
    std::memset(reply, 'z', sizeof reply);
    tool->ToolCMD(tool, text.c_str(), reply, 64);
    if (std::strlen(reply) >= 64 || reply[64] != 'z')
        std::abort();
    if (!(t->Size >= 0.5) || t->Opacity < 1 || t->Opacity > 100 || TextToolText(t).Length() > nLimits::kTextChars ||
        t->StepVAL < 0 || t->Loop < 0 || t->Loop > 3)
        std::abort();
    std::memset(reply, 'z', sizeof reply);
    tool->ToolCMD(tool, "backup", reply, 48);
    if (std::strlen(reply) >= 48 || reply[48] != 'z')
        std::abort();
    return 0;
}
