/*
 * Returns connection names and curve texts as std::string copies that callers can keep.
 */
#include "tools/brushes/paramtext.h"

#include "core/clocale.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "core/textnumber.h"
#include "tools/penconnection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace nParamText {

std::string ConnectionName(int code)
{
    char b[128];
    return GetTConnectionName(code, b, sizeof b);
}

std::string ProfileText(cProfile const* profile)
{
    // The temporary cMBString lives until its characters have been copied.
    return profile ? std::string(cMBString(profile->ToString()).Chars()) : std::string();
}

} // namespace nParamText
