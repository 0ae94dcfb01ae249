// Custom panels in section "ToolBoxList" of the current configuration file,
// the panel files of the plug-ins folder, and the clean-up of unused files.
#include "core/fileconfig.h"
#include "core/fileutils.h"
#include "core/openregular.h"
#include "custompanels/custompanelreaders.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelfiles.h"
#include "custompanels/panelhooks.h"
#include "custompanels/panelprefs.h"
#include "platform/quitflag.h"
#include "pluginhost/hosthooks.h"

#include <vector>

namespace {

constexpr wchar_t kListSection[] = L"ToolBoxList";
// Whether a quit stopped the reading of the list: its keys then stay as they are.
bool sgListStopped = false;

// The icon names and "CBTool:" commands that a panel still needs.
struct cNamesInUse {
    cArray<cWString> icons;
    cArray<cWString> brushes; // whole commands

    void Add(cAutoButton const& item)
    {
        if (!item.mFile.IsEmpty())
            icons.Append(item.mFile);
        for (int k = 0; k < item.mCmd.Count(); ++k)
            brushes.Append(item.mCmd[k]);
    }
    static int AddStored(cWString const&, cWString const& key, cWString const& value, void* data)
    {
        auto* self = static_cast<cNamesInUse*>(data);
        int const n = key.Length();
        if (n >= 5 && Compare(cWString(key.Chars() + n - 5), L"_file") == 0)
            self->icons.Append(value);
        else if (key.Search(0, n, L"_cmd") >= 0)
            self->brushes.Append(value);
        return 0;
    }
    bool HasIcon(cWString const& name) const
    {
        for (int i = 0; i < icons.Count(); ++i)
            if (icons[i] == name || IconFileName(icons[i]) == name)
                return true;
        return false;
    }
    bool HasCommand(cWString const& cmd) const
    {
        for (int i = 0; i < brushes.Count(); ++i)
            if (brushes[i] == cmd)
                return true;
        return false;
    }
};

} // namespace

void cMenuAnimator::SaveAll()
{
    cFileConfig* file = nCustomPanelHooks::CurrentConfigFile();
    if (!file || sgListStopped)
        return;
    file->DeleteSection(kListSection);
    for (int i = 0; i < smList.Count(); ++i) {
        cMenuAnimator* panel = smList[i];
        cWString const prefix = PanelPrefix(i);
        panel->Save(file, kListSection, prefix);
        file->Set(kListSection, prefix + L"_id", panel->mID);
        file->Set(kListSection, prefix + L"_open", panel->mReq != nullptr);
    }
    file->Set(kListSection, L"count", smList.Count());
    CleanAll();
}

void cMenuAnimator::LoadAll()
{
    cFileConfig* file = nCustomPanelHooks::CurrentConfigFile();
    sgListStopped = false;
    // The panels whose keys are there, by number ("05_name", "100:_name"):
    // "count" is written for older readers and never followed. Every number
    // that starts a key may be one (a button's "0512_type" gives 512): a panel
    // is one with keys of its own under its prefix.
    std::vector<int> const numbers = file ? file->NumbersPresent(kListSection, L"", L"", true) : std::vector<int>();
    for (int i : numbers) {
        cWString const prefix = PanelPrefix(i);
        if (!file->Exists(kListSection, prefix + L"_count") && !file->Exists(kListSection, prefix + L"_name") &&
            !file->Exists(kListSection, prefix + L"_id"))
            continue;
        // A quit stops the reading: the list is then kept as it is in the file.
        if (QuitPending()) {
            sgListStopped = true;
            break;
        }
        auto* panel = new cMenuAnimator;
        panel->Load(file, kListSection, prefix);
        panel->mID = file->Get(kListSection, prefix + L"_id", cAuid(true, "custom panel"));
        if (!panel->mHidden && file->Get(kListSection, prefix + L"_open", false))
            panel->OpenReq();
    }
    AutoLoad();
}

void cMenuAnimator::AutoLoad()
{
    cWString const dir(nHost::PluginsDir(), cWString::eUTF8);
    if (dir.IsEmpty())
        return;
    cFileSystemPath const folder(dir);
    cArray<cWString> names;
    nOS::nFileUtils::Directory(folder, names);
    for (int e = 0; e < names.Count(); ++e) {
        cFileSystemPath path = folder;
        path += names[e];
        // Only files it can read: a folder, FIFO or device makes no panel.
        if (Compare(path.Extension(), L"bin") != 0 || !ReadableFile(path.Chars()))
            continue;
        cAuid id;
        {
            cFileConfig const file(path);
            id = file.Get(L"ToolBox", L"_id", cAuid(true, "custom panel"));
        }
        bool known = !id.Valid();
        for (int i = 0; i < smList.Count() && !known; ++i)
            known = smList[i]->mID == id;
        if (known)
            continue;
        auto* panel = new cMenuAnimator;
        panel->LoadFile(path);
        panel->mID = id;
        panel->OpenReq();
    }
}

// A panel file of the plug-ins folder, opened as a panel at the start.
cSettingsReader PluginPanelReader()
{
    return cSettingsReader{
        "custom panel of the plug-ins folder", "[ToolBox]\n_id=7d5c4b3a-2e1f-4a0b-9c8d-7e6f5a4b3c2d\n_count=0\n",
        [](std::string const&) {
            std::string const dir = nHost::PluginsDir();
            return dir.empty() ? dir : PlaceIn(dir, "panel.bin");
        },
        [](char const*) {
            int const before = cMenuAnimator::smList.Count();
            cMenuAnimator::AutoLoad();
            while (cMenuAnimator::smList.Count() > before)
                cMenuAnimator::End(cMenuAnimator::smList[cMenuAnimator::smList.Count() - 1]);
        }};
}

void cMenuAnimator::CleanAll()
{
    cNamesInUse used;
    for (int i = 0; i < smList.Count(); ++i)
        for (int j = 0; j < smList[i]->mButtons.Count(); ++j)
            used.Add(smList[i]->mButtons[j]);
    // The stored panels of the panel bin name presets and icons too.
    cFileSystemPath binPath;
    if (nCustomPanelHooks::ConfigHome(L"toolbox.bin", binPath) && binPath.Exists()) {
        LoadBin();
        cFileConfig bin(binPath);
        for (int i = 0; i < smBin.Count(); ++i)
            bin.Enum(smBin[i].mFirst.WString(), cNamesInUse::AddStored, &used);
    }

    cFileSystemPath folder;
    if (nCustomPanelHooks::ConfigHome(L"CustomPanel", folder)) {
        cArray<cWString> names;
        nOS::nFileUtils::Directory(folder, names);
        for (int e = 0; e < names.Count(); ++e) {
            if (!nOS::nFileUtils::CompareExtension(names[e], L".ini"))
                continue;
            cWString const id = names[e].Length() >= 36 ? cWString(names[e].Chars(), 36) : cWString();
            if (used.HasCommand(cWString(L"CBTool:") + id))
                continue;
            cFileSystemPath ini = folder;
            ini += names[e];
            nOS::nFileUtils::Remove(ini, false);
            ini.Extension(L"dip");
            nOS::nFileUtils::Remove(ini, false);
        }
    }
    if (nCustomPanelHooks::ConfigHome(L"icons", folder)) {
        cArray<cWString> names;
        nOS::nFileUtils::Directory(folder, names);
        for (int e = 0; e < names.Count(); ++e) {
            if (names[e][0] != L'_' || used.HasIcon(names[e]))
                continue;
            cFileSystemPath icon = folder;
            icon += names[e];
            nOS::nFileUtils::Remove(icon, false);
        }
    }
}

void LoadMenuAnimator()
{
    cMenuAnimator::LoadAll();
}

void SaveMenuAnimator()
{
    cMenuAnimator::SaveAll();
    EndMenuAnimators();
}

void EndMenuAnimators()
{
    while (cMenuAnimator::smList.Count() > 0)
        cMenuAnimator::End(cMenuAnimator::smList[0]);
    cAutoButton::ClearIcons(); // the loaded icon images go with the panels
    FreePanelFileBrowser();
}
