// The options requesters of the save formats: TGA compression and the TIFF
// module's compression, driven headless.
#include "app/formatshooks.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/tga.h"
#include "formats/tiffmodule.h"
#include "platform/textdrawing.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "projectfile/exportpanel.h"
#include "projectfile/formatoptions.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverqt.h"
#include "core/localstring.h"
#include "requester/aibuttoncalls.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tests/requester/headlessscreen.h"

#include "panelinput.h"

#include <functional>
#include <string>

using namespace nPanelInput;

namespace {

class FormatOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        Install();
        mTga = GetTGACompression();
    }
    void TearDown() override
    {
        Remove();
        CloseHeadlessScreen();
        SetTGACompression(mTga);
    }
    ScopedTable mTexts{ProgramTexts()};
    int mTga = 0;
};

} // namespace

TEST_F(FormatOptions, TgaCompressionKeptOnlyWhenConfirmed)
{
    struct Case {
        char const* name;
        std::function<void(HReq*)> act;
        int answer;
        int compression;
    } const cases[] = {
        {"flip, OK", [](HReq* p) { ClickOn(p, kTgaCompress); ClickOn(p, kTgaOk); }, 1, 1},
        {"flip, Cancel", [](HReq* p) { ClickOn(p, kTgaCompress); ClickOn(p, kTgaCancel); }, -1, 0},
        {"flip, Escape", [](HReq* p) { ClickOn(p, kTgaCompress); Escape(); }, -1, 0},
        {"flip, q", [](HReq* p) { ClickOn(p, kTgaCompress); Type("q"); }, 1, 1},
        {"flip, Return", [](HReq* p) { ClickOn(p, kTgaCompress); Return(); }, 1, 1},
        // Without a display nobody answers: the requester before a save takes what it shows.
        {"nothing", nullptr, 1, 0},
    };
    for (Case const& c : cases) {
        SetTGACompression(0);
        OnOpen(c.act);
        EXPECT_EQ(ConfigTGA(), c.answer) << c.name;
        EXPECT_EQ(GetTGACompression(), c.compression) << c.name;
        EXPECT_EQ(sgReqList.Count(), 0) << c.name;
        FlushHeadlessInput();
    }
}

TEST_F(FormatOptions, TiffCompressionReachesTheNextSave)
{
    cFormatsHooks hooks;
    hooks.tiffOptions = TiffOptions;
    SetFormatsHooks(hooks);
    // The module host may have opened the module already: it stays open for it.
    bool const wasOpen = PIFile_tiff.data != nullptr;
    Tiff_Open(&PIFile_tiff);
    auto* data = static_cast<cTiffData*>(PIFile_tiff.data);
    int const savedCompression = data->save.compression, editedCompression = data->edit.compression;
    // Return closes it; nothing changed.
    OnOpen([](HReq*) { Return(); });
    Tiff_Parameters(&PIFile_tiff);
    EXPECT_EQ(sgReqList.Count(), 0);
    EXPECT_EQ(data->save.compression, 1);
    // The choice made in the requester is the saver's.
    data->edit.compression = 2;
    OnOpen([](HReq* p) { ClickOn(p, kTiffOk); });
    Tiff_Parameters(&PIFile_tiff);
    EXPECT_EQ(data->save.compression, 2);
    if (!wasOpen) {
        Tiff_Close(&PIFile_tiff);
    } else {
        data->save.compression = savedCompression;
        data->edit.compression = editedCompression;
    }
    InstallFormatsHooks(); // the shell's, as the other tests have them
}

TEST_F(FormatOptions, TheCurrentModeOpensItsOwnOptions)
{
    InstallFormatsHooks();
    int const mode = GetFileMode();
    SetFileMode(3);
    SetTGACompression(0);
    OnOpen([](HReq* p) {
        ClickOn(p, kTgaCompress);
        ClickOn(p, kTgaOk);
    });
    ConfigFileMode();
    EXPECT_EQ(GetTGACompression(), 1);
    // The TIFF module's options come through the module host.
    SetFileMode(15);
    bool opened = false;
    OnOpen([&opened](HReq* p) {
        opened = true;
        ClickOn(p, kTiffOk);
    });
    ConfigFileMode();
    EXPECT_TRUE(opened);
    EXPECT_EQ(sgReqList.Count(), 0);
    // QuickTime's compression requester opens from Options..., before an
    // export (where FFmpeg writes movies).
    if (cSaverQT::Available()) {
        SetFileMode(1009);
        std::string title;
        sgWatch = [&title](HReq* p) {
            if (HMenu const* bar = p->sysMenus ? ChercheMenu(p->sysMenus, kSysTitle) : nullptr; bar && bar->label)
                title = bar->label;
        };
        ConfigFileMode();
        sgWatch = nullptr;
        EXPECT_EQ(title, GetLocalString(30360));
        EXPECT_EQ(sgReqList.Count(), 0);
    }
    // Modes without options open nothing.
    SetFileMode(5);
    opened = false;
    ConfigFileMode();
    EXPECT_FALSE(opened);
    SetFileMode(mode);
    InstallFormatsHooks(); // the shell's, as the other tests have them
}

// Every format of the export panel's list offers its Options... exactly where
// they open something.
TEST_F(FormatOptions, AFormatOffersOptionsExactlyWhereTheyOpen)
{
    InstallFormatsHooks();
    int const mode = GetFileMode();
    cSaverInfoList const& list = FileSaverList();
    ASSERT_GT(list.Count(), 0);
    int offered = 0;
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i]->ID() == 1009 && !cSaverQT::Available())
            continue;
        SetFileMode(list[i]->ID());
        bool opened = false;
        sgWatch = [&opened](HReq*) { opened = true; };
        OnOpen([](HReq*) { Escape(); });
        ConfigFileMode();
        sgWatch = nullptr;
        FlushHeadlessInput();
        EXPECT_EQ(opened, FileModeHasOptions()) << list[i]->MBName();
        EXPECT_EQ(sgReqList.Count(), 0) << list[i]->MBName();
        offered += FileModeHasOptions() ? 1 : 0;
    }
    EXPECT_GT(offered, 0);
    SetFileMode(mode);
    InstallFormatsHooks(); // the shell's, as the other tests have them
}

// The export panel greys out Options... for a format without options and
// offers it for one with them.
TEST_F(FormatOptions, TheExportPanelGreysOutOptionsWhereAFormatHasNone)
{
    InstallFormatsHooks();
    int const mode = GetFileMode();
    cMultiProject* project = MultiProject_NewEx(64, 48, "options", 25.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    for (int format : {1003, 3}) { // GIF, TGA
        SetFileMode(format);
        int shown = -1;
        sgWatch = [&shown](HReq* panel) {
            if (HMenu const* options = shown < 0 ? ChercheBoutonReq(panel, 6) : nullptr)
                shown = (options->labelFlags & kLabelEngraved) ? 0 : 1;
        };
        OnOpen([](HReq*) { Escape(); });
        OpenExportFootagePanel(nullptr, project, ExportProject);
        sgWatch = nullptr;
        FlushHeadlessInput();
        EXPECT_EQ(shown, FileModeHasOptions() ? 1 : 0) << format;
    }
    SetFileMode(mode);
    InstallFormatsHooks(); // the shell's, as the other tests have them
    // The project goes, with its display, while the screen is there.
    MultiProject_Shutdown();
    MultiProject_FreePageBuffers();
}
