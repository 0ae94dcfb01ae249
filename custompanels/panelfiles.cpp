#include "custompanels/panelfiles.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/fileutils.h"
#include "core/openregular.h"
#include "core/savefailure.h"
#include "core/printf.h"
#include "core/unreadconfig.h"
#include "custompanels/commandtype.h"
#include "custompanels/custompanelreaders.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelhooks.h"
#include "platform/mousechange.h"
#include "pluginhost/hosthooks.h"
#include "projectfile/filebrowser.h"
#include "requester/workgauge.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kFileSection[] = L"ToolBox";
cFileBrowser* sgFileReqStruct = nullptr;

// The busy pointer for the span of a panel file's copying.
class cBusyPointer {
public:
    cBusyPointer() : mLocked(cPushMouse::sgLockChange > 0), mOld(mLocked ? 0 : MouseChange(2)) {}
    ~cBusyPointer()
    {
        if (!mLocked)
            MouseChange(mOld);
    }
    cBusyPointer(cBusyPointer const&) = delete;
    cBusyPointer& operator=(cBusyPointer const&) = delete;

private:
    bool mLocked;
    int mOld;
};

cFileSystemPath Beside(cFileSystemPath const& folder, cWString const& name)
{
    cFileSystemPath path = folder;
    path += name;
    return path;
}

void CopyPair(cFileSystemPath const& from, cFileSystemPath const& to, cWString const& fromName, cWString const& toName)
{
    for (wchar_t const* ext : {L"ini", L"dip"}) {
        cFileSystemPath src = Beside(from, fromName);
        src.Extension(ext);
        cFileSystemPath dst = Beside(to, toName);
        dst.Extension(ext);
        nOS::nFileUtils::Copy(src, dst);
    }
}

} // namespace

void cMenuAnimator::LoadBin()
{
    if (smBin.Count() > 0)
        return;
    cFileSystemPath path;
    if (!nCustomPanelHooks::ConfigHome(L"toolbox.bin", path))
        return;
    cFileConfig const bin(path);
    // The panels whose keys are there, by number: "count" is never followed.
    std::vector<int> numbers = bin.NumbersPresent(L"ToolBoxBin", L"auid ");
    std::vector<int> const named = bin.NumbersPresent(L"ToolBoxBin", L"name ");
    numbers.insert(numbers.end(), named.begin(), named.end());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (int i : numbers) {
        cWString const auid = cPrintf(L"auid %d", i);
        smBin.Append(cCouple<cAuid, cWString>(bin.Get(L"ToolBoxBin", auid, cAuid()),
                                              bin.Get(L"ToolBoxBin", cPrintf(L"name %d", i), cWString())));
    }
}

void cMenuAnimator::Export(cFileSystemPath const& path)
{
    cBusyPointer busy;
    cFileSystemPath binPath = path;
    binPath.Extension(L"bin");
    {
        cFileConfig file(binPath);
        // The panel replaces what the file held: none of its old keys stays behind.
        file.DeleteSection(kFileSection);
        Save(&file, kFileSection, cWString());
        if (cError* error = file.Changed() ? file.SaveFile() : nullptr) {
            // A name that is no file, or a file that cannot be made: said, and
            // nothing made beside it. A file not read whole was said when read.
            cError::Delete(error);
            if (!SaidNotReadWhole(file))
                WarnSaveFailed(binPath.Chars(), file.SaveError());
            return;
        }
    }
    cFileSystemPath data = path;
    data.Extension(L"data");
    nOS::nFileUtils::MkDir(data, true, 0777);
    for (int j = 0; j < mButtons.Count(); ++j)
        mButtons[j].SaveBinary(data, j);
}

void cMenuAnimator::LoadFile(cFileSystemPath const& path)
{
    // Not a file it may read (a folder, FIFO, device): refused before anything is touched.
    if (NotAReadableFile(path.Chars()))
        return;
    cBusyPointer busy;
    {
        cFileConfig file(path);
        mButtons.Remove(0, mButtons.Count());
        Load(&file, kFileSection, cWString());
    }
    cFileSystemPath data = path;
    data.Extension(L"data");
    for (int j = 0; j < mButtons.Count(); ++j)
        mButtons[j].LoadBinary(data, j);
    cAutoButton::ScanIcons();
}

void cAutoButton::SaveBinary(cFileSystemPath const& folder, int j) const
{
    cFileSystemPath icons;
    cWString const icon = IconFileName(mFile);
    if (!icon.IsEmpty() && nCustomPanelHooks::ConfigHome(L"icons", icons))
        nOS::nFileUtils::Copy(Beside(icons, icon), Beside(folder, icon));
    for (int k = 0; k < mCmd.Count(); ++k) {
        if (IsCmdType(mCmd[k], L"CTool:")) {
            cAuid const id = CmdIdentifier(CmdArgument(mCmd[k], L"CTool:"));
            NewTool* tool = id.Valid() ? BinFindTool(id) : nullptr;
            if (tool && tool->Export)
                tool->Export(tool, Beside(folder, cPrintf(L"CB_%d_%d", j, k)).Chars(), 1);
        } else if (IsCmdType(mCmd[k], L"CBTool:")) {
            cAuid const id = CmdIdentifier(CmdArgument(mCmd[k], L"CBTool:"));
            cFileSystemPath presets;
            if (id.Valid() && nCustomPanelHooks::ConfigHome(L"CustomPanel", presets))
                CopyPair(presets, folder, id.WString(), id.WString());
        }
    }
}

void cAutoButton::LoadBinary(cFileSystemPath const& folder, int j)
{
    cFileSystemPath icons;
    cWString const icon = IconFileName(mFile);
    if (!icon.IsEmpty() && nCustomPanelHooks::ConfigHome(L"icons", icons)) {
        nOS::nFileUtils::MkDir(icons, true, 0777);
        if (!Beside(icons, icon).Exists())
            nOS::nFileUtils::Copy(Beside(folder, icon), Beside(icons, icon));
    }
    ClearIcons();

    cFileSystemPath presets;
    if (!nCustomPanelHooks::ConfigHome(L"CustomPanel", presets))
        return;
    for (int k = 0; k < mCmd.Count(); ++k) {
        if (IsCmdType(mCmd[k], L"CTool:")) {
            nOS::nFileUtils::MkDir(presets, false, 0777);
            cAuid const id(true, "brush preset");
            CopyPair(folder, presets, cPrintf(L"CB_%d_%d", j, k), id.WString());
            mCmd[k] = cWString(L"CBTool:") + id.WString();
        } else if (IsCmdType(mCmd[k], L"CBTool:")) {
            cAuid const id = CmdIdentifier(CmdArgument(mCmd[k], L"CBTool:"));
            if (!id.Valid())
                continue;
            nOS::nFileUtils::MkDir(presets, false, 0777);
            CopyPair(folder, presets, id.WString(), id.WString());
        }
    }
}

// The bin of stored panels in the configuration's folder.
cSettingsReader PanelBinReader()
{
    return cSettingsReader{
        "custom panel bin", "[ToolBoxBin]\ncount=2\nauid 0=7d5c4b3a-2e1f-4a0b-9c8d-7e6f5a4b3c2d\nname 0=First\nauid 1=7d5c4b3a-2e1f-4a0b-9c8d-7e6f5a4b3c2e\nname 1=Second\n",
        [](std::string const&) {
            cFileSystemPath path;
            return nCustomPanelHooks::ConfigHome(L"toolbox.bin", path) ? std::string(path.Chars()) : std::string();
        },
        [](char const*) {
            // Read only while nothing of it is held, and let go again.
            if (cMenuAnimator::smBin.Count() == 0) {
                cMenuAnimator::LoadBin();
                cMenuAnimator::smBin.Remove(0, cMenuAnimator::smBin.Count());
            }
        }};
}

// A panel file imported as a panel, then exported again under its name.
cSettingsReader PanelFileReader()
{
    return cSettingsReader{
        "custom panel file", "[ToolBox]\n_name=panel\n_count=0\n",
        [](std::string const& folder) { return PlaceIn(folder, "panel.bin"); },
        [](char const* path) {
            cFileSystemPath const file(cWString(path, cWString::eUTF8));
            auto* panel = new cMenuAnimator;
            panel->LoadFile(file);
            panel->Export(file);
            cMenuAnimator::End(panel);
        },
        [](char const* path) {
            // A button of two commands, and a space.
            auto* panel = new cMenuAnimator;
            cAutoButton button(cAutoButton::eButton);
            button.mText = cWString(L"go");
            button.mCmd.Append(cWString(L"Nop:"));
            button.mCmd.Append(cWString(L"Nop:2"));
            panel->mButtons.Append(button);
            panel->mButtons.Append(cAutoButton(cAutoButton::eSpace));
            panel->Export(cFileSystemPath(cWString(path, cWString::eUTF8)));
            cMenuAnimator::End(panel);
        }};
}

cFileBrowser* PanelFileBrowser()
{
    if (!sgFileReqStruct) {
        char path[cFileBrowser::kPathBytes];
        nHost::LoadPrefString(kFileSection, L"Path", path, cWString(), int(sizeof path));
        sgFileReqStruct = *path ? new cFileBrowser(cWString(path, cWString::eUTF8)) : new cFileBrowser();
        sgFileReqStruct->Pattern(cWString(L"*.bin"));
    }
    return sgFileReqStruct;
}

void FreePanelFileBrowser()
{
    delete sgFileReqStruct;
    sgFileReqStruct = nullptr;
}

void ImportMenuAnimator()
{
    cFileBrowser* browser = PanelFileBrowser();
    if (!browser->Open(true))
        return;
    cWString const chosen = browser->Path();
    nHost::SavePrefString(kFileSection, L"Path", chosen);
    auto* panel = new cMenuAnimator;
    panel->LoadFile(cFileSystemPath(chosen));
    panel->OpenReq();
}

cAuid SaveCustomBrushToBin(NewTool* tool)
{
    cAuid const id(true, "brush preset");
    cFileSystemPath presets;
    if (!tool || !tool->Export || !nCustomPanelHooks::ConfigHome(L"CustomPanel", presets))
        return id;
    nOS::nFileUtils::MkDir(presets, false, 0777);
    tool->Export(tool, Beside(presets, id.WString()).Chars(), 1);
    return id;
}
