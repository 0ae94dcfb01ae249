#include "custompanels/asktext.h"

#include "core/limits.h"
#include "core/mbstring.h"
#include "requester/textrequest.h"

#include <cstring>

namespace {
constexpr int kAskBytes = 8192;
} // namespace

bool AskText(char const* title, cWString const& start, cWString& typed)
{
    cWString text =
        start.Length() > nLimits::kTextRequestChars ? cWString(start.Chars(), nLimits::kTextRequestChars) : start;
    cMBString bytes(text);
    while (bytes.Length() >= kAskBytes) {
        text = cWString(text.Chars(), text.Length() - 1);
        bytes = cMBString(text);
    }
    char buffer[kAskBytes] = {};
    std::memcpy(buffer, bytes.Chars(), std::size_t(bytes.Length()) + 1);
    if (HTextRequest(title, buffer, kAskBytes) != 0)
        return false;
    typed = cWString(buffer, cWString::eDefault);
    return true;
}
