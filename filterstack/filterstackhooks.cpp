/*
 * Keeps one table of function pointers for the whole program and wraps each in a plain function. A
 * wrapper forwards its call when its pointer is set; otherwise it returns the neutral result,
 * which for the loaders and choosers equals failure, so callers need no test of their own.
 */
#include "filterstack/filterstackhooks.h"

namespace {
cFilterStackHooks gHooks;
}

void SetFilterStackHooks(cFilterStackHooks const& hooks)
{
    // Replaces the whole table: a pointer left null in hooks becomes unset even if an earlier call
    // had set it.
    gHooks = hooks;
}

namespace nFilterStackHooks {

int ProjectLoad(char const* path)
{
    return gHooks.projectLoad ? gHooks.projectLoad(path) : 0;
}

int LoadProject(char const* path)
{
    return gHooks.loadProject ? gHooks.loadProject(path) : 0;
}

cWString LocateFile(cWString const& name)
{
    return gHooks.locateFile ? gHooks.locateFile(name) : cWString();
}

void OpenEffectPanelToogle()
{
    if (gHooks.openEffectPanelToogle)
        gHooks.openEffectPanelToogle();
}

void CloseEffectPanelToogle()
{
    if (gHooks.closeEffectPanelToogle)
        gHooks.closeEffectPanelToogle();
}

void InitSelectionKey()
{
    if (gHooks.initSelectionKey)
        gHooks.initSelectionKey();
}

bool BrowseFile(cWString const& title, cWString& path)
{
    return gHooks.browseFile ? gHooks.browseFile(title, path) : false;
}

bool ChooseFile(cWString const& title, cWString const& pattern, bool save, cWString& folder, cWString& path)
{
    return gHooks.chooseFile ? gHooks.chooseFile(title, pattern, save, folder, path) : false;
}

void MergePreviewIcon(RGBABlock* icon)
{
    if (gHooks.mergePreviewIcon && icon)
        gHooks.mergePreviewIcon(icon);
}

} // namespace nFilterStackHooks
