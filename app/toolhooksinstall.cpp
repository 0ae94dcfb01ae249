/*
 * Gives the tools their way to the rest of the program: preferences, folders, panels, image files
 * and the file browser are reached through a table of functions instead of direct calls. The table
 * is built locally and handed over in one step at the end, so it is complete when the tools first
 * see it. The lambdas capture nothing; they adapt arguments and results or look up current state
 * when called, not when installed.
 */
#include "app/toolhooksinstall.h"

#include "app/binprefs.h"
#include "app/configmanager.h"
#include "app/configprefs.h"
#include "app/displaypointer.h"
#include "app/keypanels.h"
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "app/startupscreen.h"
#include "app/workfolders.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "filterstack/parametergradient.h"
#include "projectfile/fileiconcache.h"
#include "project/multiproject.h"
#include "projectfile/filecommands.h"
#include "projectfile/importpanel.h"
#include "projectfile/saveblock.h"
#include "projectfile/exportpanel.h"
#include "projectfile/filebrowsercalls.h"
#include "tools/mainpanel.h"
#include "tools/toolhooks.h"

#include <cstring>
#include <string>

void InstallToolHooks()
{
    // Begins with a new table rather than the one in force, so a slot not set below has the value
    // cToolHooks itself gives it.
    cToolHooks hooks;
    hooks.openConfigPrefs = OpenConfigPrefs;
    hooks.closeConfigPrefs = CloseConfigPrefs;
    // LoadConfigPrefsString has two forms, one filling a buffer and one returning the text; each
    // gets its own slot through a lambda that picks it by its arguments.
    hooks.loadConfigPrefsString = [](cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                     char* buffer, cWString const& def, int size) {
        return LoadConfigPrefsString(prefs, section, key, buffer, def, size);
    };
    hooks.loadConfigPrefsText = [](cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                   cWString const& def) { return LoadConfigPrefsString(prefs, section, key, def); };
    hooks.saveConfigPrefsString = SaveConfigPrefsString;
    hooks.deleteConfigPrefsSection = DeleteConfigPrefsSection;
    hooks.configPrefsSectionExists = [](cConfigPrefs* prefs, cWString const& section) {
        cFileConfig* file = FileConfig(prefs);
        // Preferences without a file behind them count as having no section.
        return file && file->Exists(section);
    };
    hooks.fileConfig = FileConfig;
    hooks.configHome = [] {
        std::string home = cConfigManager::Instance()->GetCurrentConfigHome().Chars();
        // The tools get the folder without closing slashes: "/a/b//" becomes "/a/b". The length
        // test keeps the root folder "/" from becoming empty.
        while (home.size() > 1 && home.back() == '/')
            home.pop_back();
        return home;
    };
    hooks.brushDir = [] {
        std::string dir = BrushDir();
        // Same form as the configuration folder above, and again the root stays "/".
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        return dir;
    };
    hooks.startupScreenText = [](cWString const& text) {
        StartupScreen_Text(text);
    };
    hooks.openGradient = Key_OpenGradient;
    hooks.drawMainColor = DrawMainColor;
    // The main bar's stencil and paper buttons show what the tools did.
    hooks.barStencilChange = [] { Bar_Stencil_Change(); };
    hooks.barPaperChange = [] { Bar_Paper_Change(); };
    hooks.gradientAllParametersABColorChange = nFilterStack::GradientAllParametersABColorChange;
    // Any nonzero value opens the panel and 0 closes it; a panel number without a case does
    // nothing.
    hooks.panelToggle = [](int panel, int open) {
        switch (panel) {
        case kToolPanelCoord:
            open ? OpenCoordPanelToogle() : CloseCoordPanelToogle();
            break;
        case kToolPanelMain:
            open ? OpenMainPanelToogle() : CloseMainPanelToogle();
            break;
        case kToolPanelTools:
            open ? OpenToolsPanelToogle() : CloseToolsPanelToogle();
            break;
        case kToolPanelShapeCfg:
            open ? OpenShapeCfgPanelToogle() : CloseShapeCfgPanelToogle();
            break;
        case kToolPanelConCfg:
            open ? OpenConCfgPanelToogle() : CloseConCfgPanelToogle();
            break;
        case kToolPanelPaper:
            open ? OpenPaperPanelToogle() : ClosePaperPanelToogle();
            break;
        default:
            break;
        }
    };
    hooks.keyAction = [](char const* name) { RunKeyAction(name); };
    hooks.fileFullInfo = [](cWString const& path, ImageInfo* info) { return GetCacheFileFullInfo(path, info); };
    // GereSaveBlock reports success as 0, while this hook answers 1 for success, so the result is
    // turned round.
    hooks.saveBrushImage = [](char const* path, RGBABlock* image) { return GereSaveBlock(path, image) == 0 ? 1 : 0; };
    hooks.saveBrushSequence = GereSaveSequenceBrushAnim;
    hooks.importFootageBrush = [](char const* path) {
        // The project is asked for at the time of the call, so the import goes to the one current
        // then.
        return OpenImportFootagePanel(cWString(path, cWString::eUTF8), cMultiProject::Current(), kImportBrush) ? 1 : 0;
    };
    hooks.pointerOverDisplay = MultiProject_IsPointerOverDisplay;
    hooks.chooseBinFile = [](char* path, int size, cWString const& title) {
        cWString chosen;
        // Without the file requester, or when the browser returns false, the caller's buffer is
        // left as it was.
        if (!BinFileReqStruct || !FileBrowser_OpenLoad(BinFileReqStruct, chosen, title))
            return false;
        const cMBString bytes(chosen);
        const std::string text = bytes.Chars();
        // A path that does not fit with its closing 0 is refused rather than cut, since a cut path
        // would name another file: a size of 100 takes at most 99 bytes.
        if (text.empty() || int(text.size()) >= size)
            return false;
        // The extra byte copies the closing 0, for which the test above has kept room.
        std::memcpy(path, text.c_str(), text.size() + 1);
        return true;
    };
    hooks.openExportFootagePanel = [](NewTool* tool) { OpenExportFootagePanel(cMultiProject::Current(), tool); };
    SetToolHooks(hooks);
}
