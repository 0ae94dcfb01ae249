// What the custom panels need of the shell: the current configuration's
// folder and file, the keyboard action table and the main bar's custom panel
// button. Until the shell installs
// them there is no configuration (nothing is read, written or removed), no
// action runs and no button moves.
#pragma once

#include "core/filesystempath.h"
#include "core/wstring.h"

class cFileConfig;
class PopTool;

struct cCustomPanelHooks {
    // The current configuration's folder.
    cFileSystemPath (*configHome)() = nullptr;
    // The current configuration file, held by the shell.
    cFileConfig* (*currentConfigFile)() = nullptr;
    // Runs comma-separated keyboard action names.
    void (*callFoncName)(char const* names) = nullptr;
    // The label of an action name (its name when unlabelled, the text itself when unknown).
    cWString (*getFoncKeyName)(cWString const& name) = nullptr;
    // Adds the keyboard actions to a popup, numbered from firstId.
    void (*getKeyPopTool)(PopTool* pop, int firstId, bool skipButtons) = nullptr;
    // The name of action index (empty past the end).
    cWString (*getFuncKey)(int index) = nullptr;
    // The main bar's custom panel button.
    void (*openToolBoxPanelToogle)() = nullptr;
    void (*closeToolBoxPanelToogle)() = nullptr;
};

void SetCustomPanelHooks(cCustomPanelHooks const& hooks);

namespace nCustomPanelHooks {
// False (folder unchanged) before the shell installs the configuration.
bool ConfigHome(cFileSystemPath& folder);
// A folder of the configuration; false as above.
bool ConfigHome(cWString const& sub, cFileSystemPath& folder);
cFileConfig* CurrentConfigFile();
void CallFoncName(char const* names);
cWString GetFoncKeyName(cWString const& name);
void GetKeyPopTool(PopTool* pop, int firstId, bool skipButtons);
cWString GetFuncKey(int index);
void OpenToolBoxPanelToogle();
void CloseToolBoxPanelToogle();
} // namespace nCustomPanelHooks
