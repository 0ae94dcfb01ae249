// A plug-in that takes the pointer on the canvas: PI_Parameters "install N"
// sends code 328 with the install word N, "close" code 329, "hud N" code 1688
// with sub-code N (and null texts and images), "pick" code 1698. Every message
// it receives is told through the host's warning service as its number and
// the words it carries up to the last non-zero one.
#include "pluginhost/piinterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define META_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Tell(PIFilter* filter, char const* text)
{
    intptr_t block[8] = {reinterpret_cast<intptr_t>(text)};
    filter->dispatcher(filter, kPIWarning, block);
}

} // namespace

META_EXPORT int PI_Open(PIFilter*)
{
    return 1;
}

META_EXPORT void PI_Close(PIFilter*) {}

META_EXPORT int PI_Parameters(PIFilter* filter, char* line)
{
    intptr_t block[16] = {};
    if (!line)
        return 0;
    if (std::strncmp(line, "install ", 8) == 0) {
        block[0] = std::strtol(line + 8, nullptr, 0);
        return int(filter->dispatcher(filter, kPIInstallFunction, block));
    }
    if (std::strcmp(line, "close") == 0)
        return int(filter->dispatcher(filter, kPICloseFunction, nullptr));
    if (std::strncmp(line, "hud ", 4) == 0) {
        block[0] = std::atoi(line + 4);
        return int(filter->dispatcher(filter, kPIHudCmd, block));
    }
    return 0;
}

META_EXPORT int PI_Msg(PIFilter* filter, int message, void*, intptr_t* data)
{
    int last = -1;
    for (int i = 0; data && i < kPIMsgWords; ++i)
        if (data[i] && !(message == 1008 && i == 1))
            last = i;
    std::string text = std::to_string(message);
    for (int i = 0; i <= last; ++i) {
        text += ' ';
        text += std::to_string(long(message == 1008 && i == 1 ? 0 : data[i]));
    }
    if (message == 1008 && data && data[1]) {
        text += " '";
        text += reinterpret_cast<char const*>(data[1]);
        text += '\'';
    }
    Tell(filter, text.c_str());
    return message == 1008 ? 5 : 1;
}
