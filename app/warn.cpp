#include "app/warn.h"

#include "app/himage.h"
#include "app/warningpanel.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "platform/eventloop.h"
#include "platform/fastwarn.h"
#include "platform/headless.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// The panel's 8-bit text on standard error, as UTF-8.
void ToStderr(char const* text)
{
    cMBString bytes(cWString(text ? text : "", cWString::eDefault), cWString::eUTF8);
    std::fprintf(stderr, "%s\n", bytes.Chars());
    std::fflush(stderr);
}

// Panels are drawn and run by the interface thread only.
bool CanShowPanel()
{
    return HImage.screen && IsEventThread();
}

} // namespace

int HWarn(char const* text)
{
    if (!CanShowPanel()) {
        FastWarn(text);
        return -1;
    }
    if (PlatformHeadless())
        ToStderr(text);
    return OpenWarningPanel(text ? text : "", nullptr, nullptr);
}

void HWarn(cWString const& text)
{
    cMBString bytes(text);
    HWarn(bytes.Chars());
}

int HWarnEx(char const* format, ...)
{
    char buffer[8192];
    buffer[0] = 0;
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
    }
    return HWarn(buffer);
}

bool HDemande(char const* text, char const* first, char const* second)
{
    if (!first)
        first = GetLocalString(1001);
    if (!second)
        second = GetLocalString(1002);
    // Without a display, or before there is a screen to ask on, the question
    // is told on standard error as well.
    if (PlatformHeadless() || !CanShowPanel()) {
        ToStderr(text);
        std::string answers = std::string("[") + first + "] [" + second + "]";
        ToStderr(answers.c_str());
    }
    return CanShowPanel() && OpenWarningPanel(text, first, second) == 1;
}
