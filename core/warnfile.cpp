#include "core/warnfile.h"

#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"

#include <string>

void WarnFile(int text, char const* name)
{
    std::string message = GetLocalString(text);
    std::size_t const at = message.find("%s");
    if (at != std::string::npos)
        message.replace(at, 2, name ? name : "");
    else if (name && *name) {
        if (!message.empty())
            message += ' ';
        message += name;
    }
    HWarn(message.c_str());
}

void WarnCannotRead(char const* name, int err)
{
    WarnLoadRefusal(RefuseNotAFile(err), name);
}
