/*
 * Loads the script panel's settings, writes them back, and owns the two browsers that choose
 * script files and list files. LoadQuorvelPrefs sets the script folder, makes the browsers, fits
 * the stored place, adds the stored entries and only then opens the panel if it was shown before.
 * The folder strings follow each chosen file and the place follows KeepQuorvelPanelPlace, so
 * SaveQuorvelPrefs stores the latest values. It also closes the panel, deletes the browsers and
 * frees both lists, so no pointer to an entry may be used after it.
 */
#include "pluginhost/scriptprefs.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/panelprefs.h"
#include "pluginhost/scriptdir.h"
#include "pluginhost/scriptheader.h"
#include "pluginhost/scriptinput.h"
#include "pluginhost/scriptlist.h"
#include "pluginhost/scriptpanel.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace {

cWString const kPanelSection(L"Quorvel");
cWString const kPanelListSection(L"Commands");
// Longest values kept of the browsers' folders and of the list's entries.
constexpr int kPanelPathLength = 1023;
constexpr int kPanelListPathLength = 519;
constexpr int kPanelEntryLength = 519;
constexpr int kPanelMinHeight = 117;

int PanelX = 0, PanelY = 0;
cFileBrowser* QuorvelFileReq = nullptr;
cFileBrowser* CommandFileReq = nullptr;
// The folders the two browsers start in.
std::string sgScriptFolder, sgListFolder;

cWString PanelText(char const* text)
{
    return cWString(text, cWString::eDefault);
}

// A value of the current configuration as 8-bit text, at most max characters.
std::string PanelPref(cWString const& section, char const* key, std::string const& def, int max)
{
    cHostHooks const& hooks = HostHooks();
    // Without a host hook the default is returned as it is, not cut to max.
    if (!hooks.loadPrefString)
        return def;
    cWString const value = hooks.loadPrefString(section, PanelText(key), PanelText(def.c_str()));
    std::string text = cMBString(value, cWString::eDefault).Chars();
    if (int(text.size()) > max)
        text.resize(std::size_t(max));
    return text;
}

// The default travels as text through PanelPref, so a missing key reads back as def; text in which
// TextInt finds no number also gives def.
int PanelPrefInt(cWString const& section, char const* key, int def)
{
    std::string const text = PanelPref(section, key, std::to_string(def), 32);
    char const* end = nullptr;
    int const value = TextInt(text.c_str(), &end);
    return end == text.c_str() ? def : value;
}

void SavePanelPref(cWString const& section, char const* key, std::string const& value)
{
    nHost::SavePrefString(section, PanelText(key), PanelText(value.c_str()));
}

void SavePanelPref(cWString const& section, char const* key, int value)
{
    SavePanelPref(section, key, std::to_string(value));
}

// Keeps the final slash: "/a/b.agc" gives "/a/", and a name without a slash gives an empty folder.
std::string PanelFolderOf(std::string const& path)
{
    std::size_t const slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The text chosen goes in as the start folder and comes back as the file picked. When the browser
// is missing or cancelled, neither folder nor path changes.
bool ChoosePanelFile(cFileBrowser* browser, std::string& folder, int title, bool save, std::string& path)
{
    if (!browser)
        return false;
    cWString chosen(folder.c_str(), cWString::eUTF8);
    cWString const heading(GetLocalString(title), cWString::eDefault);
    if (!(save ? FileBrowser_OpenSave(browser, chosen, heading) : FileBrowser_OpenLoad(browser, chosen, heading)))
        return false;
    path = cMBString(chosen, cWString::eUTF8).Chars();
    folder = PanelFolderOf(path);
    return !path.empty();
}

cFileBrowser* NewPanelBrowser(std::string const& folder, wchar_t const* pattern)
{
    auto* browser = new cFileBrowser(cWString(folder.c_str(), cWString::eUTF8));
    FileBrowser_SetFileExtension(browser, cWString(pattern));
    return browser;
}

} // namespace

void QuorvelPanelPlace(int* x, int* y)
{
    *x = PanelX;
    *y = PanelY;
}

void KeepQuorvelPanelPlace(HReq* req)
{
    AIGetReqPos(req, &PanelX, &PanelY);
}

void QuorvelPanelShown(int on)
{
    nHost::ScriptPanelShown(on);
}

bool ChooseScriptFile(std::string& path)
{
    return ChoosePanelFile(QuorvelFileReq, sgScriptFolder, 25630, false, path);
}

bool ChooseListFile(bool save, std::string& path)
{
    return ChoosePanelFile(CommandFileReq, sgListFolder, save ? 25632 : 25631, save, path);
}

void LoadQuorvelPrefs()
{
    std::string resources = nHost::ResourceDir();
    if (!resources.empty() && resources.back() != '/')
        resources += '/';
    // Comes before the "Path" setting is read, because QuorvelDir() is its default.
    ChangeQuorvelDir((resources + "Quorvel").c_str());
    sgScriptFolder = PanelPref(kPanelSection, "Path", QuorvelDir(), kPanelPathLength);
    sgListFolder = PanelPref(kPanelSection, "CommandPath", resources, kPanelListPathLength);
    // Deleting the old browsers lets this run again without leaking them; the first time both are
    // null.
    delete QuorvelFileReq;
    delete CommandFileReq;
    QuorvelFileReq = NewPanelBrowser(sgScriptFolder, L"*.qrv");
    CommandFileReq = NewPanelBrowser(sgListFolder, L"*.agc");
    // Below 117 the list would have no room (a negative height below 37).
    QuorvelHeight = PanelPrefInt(kPanelSection, "HEIGHT", QuorvelHeight);
    // The fit takes the width by pointer, but the panel is always 185 wide, so the result is not
    // kept.
    int width = 185;
    AIFitStoredPlace(&PanelX, &PanelY, &width, &QuorvelHeight, 185, kPanelMinHeight, kOpenResizable);
    // Gives the default place for the final height; the stored WIN_X and WIN_Y replace it where
    // present, and the result is fitted once more.
    AIReqDefaultPos(&PanelX, &PanelY, 185, QuorvelHeight);
    PanelX = PanelPrefInt(kPanelSection, "WIN_X", PanelX);
    PanelY = PanelPrefInt(kPanelSection, "WIN_Y", PanelY);
    AIFitStoredPos(&PanelX, &PanelY, 185, QuorvelHeight, kOpenResizable);
    ScanQuorvelFile();
    for (int n = 0;; ++n) {
        std::string const key = "Cmd" + std::to_string(n);
        std::string const name = PanelPref(kPanelListSection, key.c_str(), "", kPanelEntryLength);
        // The first missing or empty number ends the list: with Cmd0, Cmd1 and Cmd3 stored, only
        // two entries are added.
        if (name.empty())
            break;
        AddQuorvelScript(name.c_str(), 1, 0);
    }
    // Set before the panel opens, since the tabs and the list drawn depend on it; any value but 0
    // becomes 1.
    QuorvelMode = PanelPrefInt(kPanelSection, "MODE", QuorvelMode) == 0 ? 0 : 1;
    if (strcasecmp(PanelPref(kPanelSection, "Display", "OFF", 8).c_str(), "ON") == 0) {
        OpenQuorvelPanel();
        QuorvelPanelShown(1);
    } else {
        QuorvelPanelShown(0);
    }
}

void SaveQuorvelPrefs()
{
    // Has to come before the close, because QuorvelReq is what tells whether the panel was shown.
    SavePanelPref(kPanelSection, "Display", QuorvelReq ? "ON" : "OFF");
    if (QuorvelReq && IsValidReq(QuorvelReq))
        AICloseReq(QuorvelReq);
    QuorvelReq = nullptr;
    // The folder is saved only while its browser exists, so a second call does not write it again.
    if (QuorvelFileReq) {
        SavePanelPref(kPanelSection, "Path", sgScriptFolder);
        delete QuorvelFileReq;
        QuorvelFileReq = nullptr;
    }
    if (CommandFileReq) {
        SavePanelPref(kPanelSection, "CommandPath", sgListFolder);
        delete CommandFileReq;
        CommandFileReq = nullptr;
    }
    SavePanelPref(kPanelSection, "HEIGHT", QuorvelHeight);
    SavePanelPref(kPanelSection, "WIN_X", PanelX);
    SavePanelPref(kPanelSection, "WIN_Y", PanelY);
    SavePanelPref(kPanelSection, "MODE", QuorvelMode);
    if (QuorvelCount(1) > 0) {
        // Clears the old numbers first: when five entries shrink to three, a leftover Cmd3 would
        // be loaded again as the fourth.
        nHost::DeletePrefsSection(kPanelListSection);
        for (int n = 0; n < QuorvelCount(1); ++n) {
            Quorvel const* entry = QuorvelAt(1, n);
            SavePanelPref(kPanelListSection, ("Fonc" + std::to_string(n)).c_str(), entry->mode);
            SavePanelPref(kPanelListSection, ("Cmd" + std::to_string(n)).c_str(), entry->name);
        }
    }
    // The active input is ended while the entries still exist; the lists are freed last, after
    // their names have been written.
    EndQuorvelMetaFunction();
    FreeQuorvelList(0);
    FreeQuorvelList(1);
}
