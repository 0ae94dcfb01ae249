// The project template in use.
//
// Stand-in: until project templates exist a template is only a remembered name: building a project
// from one adds no layer.
#pragma once

#include "core/wstring.h"

class cMultiProject;

namespace nTemplate {
inline cWString& Current()
{
    static cWString name;
    return name;
}
} // namespace nTemplate

// The file name of the current project template; empty when none.
inline cWString Template()
{
    return nTemplate::Current();
}
// Makes the template current (empty: none).
inline void Template(cWString const& name)
{
    nTemplate::Current() = name;
}
// Builds the project's layers from the template file of that name.
inline void BuildProjectFromTemplate(cMultiProject* project, cWString const& name)
{
    (void)project, (void)name;
}
