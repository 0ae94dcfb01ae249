#include "project/projectname.h"

#include "project/multiproject.h"
#include "project/projectdisplay.h"

#include <cstring>

void SetProjectName(char const* name)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    if (name != project->mName) {
        std::strncpy(project->mName, name ? name : "", cMultiProject::kNameSize - 1);
        project->mName[cMultiProject::kNameSize - 1] = 0;
    }
    MultiProject_MultiDisplayRename(project);
}
