// Stand-in: until the import panel is built nothing is imported.
#include "projectfile/importpanel.h"

bool OpenImportFootagePanel(cWString const& path, cMultiProject* project, eImportMode mode)
{
    (void)path, (void)project, (void)mode;
    return false;
}
