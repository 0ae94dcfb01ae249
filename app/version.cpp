/*
 * Joins the host's name and two localised texts into a version line, with or without the build
 * date.
 */
#include "app/version.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "platform/hostname.h"

#include <cstdio>

cWString BuildStamp()
{
    // The date is that of this file's own compilation.
    return cWString(__DATE__, cWString::eDefault);
}

void VLGetVersion(char* dst)
{
    std::snprintf(dst, kVersionTextSize, "%s %s %s", GetHostSmallName(), GetLocalString(9), GetLocalString(2));
}

void GetVersionCompil(char* dst)
{
    cMBString stamp(BuildStamp());
    std::snprintf(dst, kVersionTextSize, "%s %s %s %s", GetHostSmallName(), GetLocalString(9), GetLocalString(2),
                  stamp.Chars());
}
