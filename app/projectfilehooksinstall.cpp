#include "app/projectfilehooksinstall.h"

#include "app/filehisto.h"
#include "app/myfilereq.h"
#include "projectfile/projectfilehooks.h"

void InstallProjectFileHooks()
{
    cProjectFileHooks hooks;
    hooks.fileHistoSet = FileHistoSet;
    hooks.fileBrowser = [] { return MyFileReqStruct; };
    SetProjectFileHooks(hooks);
}
