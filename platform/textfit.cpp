#include "platform/textfit.h"

#include "core/wstring.h"
#include "platform/textdrawing.h"

cWString FitText(cWString const& text, int width)
{
    int const length = text.Length();
    if (length <= 3 || StringLength(text) <= width)
        return text;
    // Characters stand side by side, each on its own advance: a beginning
    // measures the sum of its characters.
    int const room = width - StringLength(L"...");
    int keep = 0;
    for (int used = 0; keep < length - 4; ++keep) {
        used += TextLength(text.Chars() + keep, 1);
        if (used > room)
            break;
    }
    cWString fitted(text.Chars(), keep);
    fitted += L"...";
    return fitted;
}
