#include "requester/keyboardstring.h"

#include "core/wstring.h"

#include <utility>

int keycode = 0;
int keyqualifier = 0;

namespace {

cWString& Keys()
{
    static cWString keys;
    return keys;
}

} // namespace

cWString GetKeyboardString()
{
    cWString out = std::move(Keys());
    Keys() = cWString();
    return out;
}

void SendKey(int c)
{
    Keys() += wchar_t(c);
}

void AppendKeyboardString(const cWString& text)
{
    Keys() += text;
}
