// The project template in use.
//
// Stand-in: until project templates exist no template is in use.
#pragma once

#include "core/wstring.h"

// The name of the current project template; empty when none.
inline cWString Template()
{
    return cWString();
}
