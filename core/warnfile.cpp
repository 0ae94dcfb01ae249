/*
 * Builds the wording for file problems and passes it on to the warning functions; a null name is
 * shown as empty text by WarnFile.
 */
#include "core/warnfile.h"

#include "core/filltext.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/warn.h"

#include <cerrno>
#include <string>

void WarnFile(int text, char const* name)
{
    HWarn(FillText(GetLocalString(text), {}, {name ? name : ""}).c_str());
}

void WarnCannotRead(char const* name, int err)
{
    WarnLoadRefusal(RefuseNotAFile(err), name);
}

void WarnNotLoaded(char const* name)
{
    if (name && !ReadableFile(name))
        WarnCannotRead(name, errno);
    else
        WarnLoadRefusal(RefuseDamaged(), name);
}
