// The fill tool's script commands: a text of keyword and value words from a
// script. Whatever the text, the reply stays within its buffer and every value
// stays within its range.
#include "fuzzblock.h"
#include "tools/filltool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static NewTool* tool = GetFillbrush16Tool();
    fill16Tool* t = AsFillTool(tool);
    if (!t)
        std::abort();
    const std::string text(reinterpret_cast<char const*>(data), size);
    char reply[64];
    std::memset(reply, 'z', sizeof reply);
    tool->ToolCMD(tool, text.c_str(), reply, 48);
    if (std::strlen(reply) >= 48 || reply[48] != 'z')
        std::abort();
    if (t->Gap < 0 || t->Gap > 10 || t->Range < 0 || t->Range > 255 || t->Expand < -50 || t->Expand > 50 ||
        !(t->Opacity >= 1 && t->Opacity <= 100) || !(t->Smooth >= 0 && t->Smooth <= 50))
        std::abort();
    return 0;
}
