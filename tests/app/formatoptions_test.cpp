// The options requesters of the save formats: TGA compression and the TIFF
// module's compression, driven headless.
#include "app/formatshooks.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/tga.h"
#include "formats/tiffmodule.h"
#include "platform/textdrawing.h"
#include "projectfile/formatoptions.h"
#include "requester/aibuttoncalls.h"
#include "tests/requester/headlessscreen.h"

#include "panelinput.h"

#include <functional>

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
    // Modes without options open nothing.
    SetFileMode(5);
    opened = false;
    ConfigFileMode();
    EXPECT_FALSE(opened);
    SetFileMode(mode);
    InstallFormatsHooks(); // the shell's, as the other tests have them
}
