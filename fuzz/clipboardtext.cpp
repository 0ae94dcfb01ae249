// Text on the clipboard, from other programs: its bytes as the system gives them,
// pasted into a text field and into fields of each filter (numbers, time codes),
// at a caret and over a selection the next bytes choose.
#include "core/wstring.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "requester/hmenu.h"
#include "requester/textfieldinput.h"
#include "requester/textfilters.h"
#include "requester/textselection.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

namespace {

using tFilter = int (*)(cWString&);
tFilter sgFilter = nullptr;

bool Setup()
{
    // The dummy video driver keeps the clipboard inside SDL.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

int Validate(HMenu* g, HReq*)
{
    if (sgFilter)
        sgFilter(g->text->text);
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const ready = Setup();
    if (!ready)
        return 0;
    cFuzzBytes in(data, size);
    int const caret = in.Byte() % 8, anchor = int(in.Byte() % 10) - 1;
    std::string const text(reinterpret_cast<char const*>(in.Data()), in.Size());
    if (SDL_SetClipboardText(text.c_str()) != 0)
        return 0;
    tFilter const filters[] = {nullptr, AITextFilterInteger, AITextFilterIntegerPositif, AITextFilterReel,
                               AITextFilterReelPositif, AITextFilterTC};
    for (tFilter filter : filters) {
        sgFilter = filter;
        HMenu g{};
        HMenuText t;
        g.text = &t;
        g.right = 200;
        t.text = cWString(L"12.5");
        t.cursor = caret > t.text.Length() ? t.text.Length() : caret;
        t.validator = Validate;
        TextSavedString = t.text;
        TextSelectionStart = anchor;
        GereMenuKeyString(cWString(L"\x16"), &g, nullptr, 0, 0);
        if (t.cursor < 0 || t.cursor > t.text.Length())
            __builtin_trap();
        g.text = nullptr;
    }
    sgFilter = nullptr;
    return 0;
}
