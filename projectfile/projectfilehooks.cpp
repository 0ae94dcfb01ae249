#include "projectfile/projectfilehooks.h"

namespace {
cProjectFileHooks gHooks;
}

void SetProjectFileHooks(cProjectFileHooks const& hooks)
{
    gHooks = hooks;
}

namespace nProjectFileHooks {

void FileHistoSet(cWString const& path)
{
    if (gHooks.fileHistoSet)
        gHooks.fileHistoSet(path);
}

cFileBrowser* FileBrowser()
{
    return gHooks.fileBrowser ? gHooks.fileBrowser() : nullptr;
}

} // namespace nProjectFileHooks
