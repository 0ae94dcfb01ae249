#include "app/filterstackhooksinstall.h"

#include "filterstack/filterstackhooks.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectload.h"

void InstallFilterStackHooks()
{
    cFilterStackHooks hooks;
    hooks.projectLoad = Project_Load;
    hooks.loadProject = LoadProject;
    SetFilterStackHooks(hooks);
}
