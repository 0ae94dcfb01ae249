// File modes, save-mode texts, disk preferences and the hold file.
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/hold.h"
#include "formats/panelprefs.h"
#include "formats/savesettings.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Every setting these tests touch, restored afterwards.
class FileModes : public testing::Test {
protected:
    // Runs before each test and copies the globals aside. GetFileMode and GetTGACompression stand
    // behind functions, the other settings are plain variables.
    void SetUp() override
    {
        mMode = GetFileMode();
        mIlbm[0] = IlbmPalMode, mIlbm[1] = IlbmDitherMode, mIlbm[2] = IlbmNumColor;
        mPng[0] = PNGPalMode, mPng[1] = PNGDitherMode, mPng[2] = PNGNumColor;
        mBmp[0] = BMPPalMode, mBmp[1] = BMPDitherMode, mBmp[2] = BMPNumColor;
        mGif = GifNumColor;
        mGifPalette = GifPalMode;
        mFli = FliPalMode;
        mJpeg = gJPegPower;
        mSun = DModeSun;
        mTga = GetTGACompression();
    }
    void TearDown() override
    {
        SetFileMode(mMode);
        IlbmPalMode = mIlbm[0], IlbmDitherMode = mIlbm[1], IlbmNumColor = mIlbm[2];
        PNGPalMode = mPng[0], PNGDitherMode = mPng[1], PNGNumColor = mPng[2];
        BMPPalMode = mBmp[0], BMPDitherMode = mBmp[1], BMPNumColor = mBmp[2];
        GifNumColor = mGif;
        GifPalMode = mGifPalette;
        FliPalMode = mFli;
        gJPegPower = mJpeg;
        DModeSun = mSun;
        SetTGACompression(mTga);
        // The hooks go back to a default-made set, not to a saved one, so no later test calls a
        // lambda that a test here put in.
        SetFormatsHooks(cFormatsHooks());
    }
    // Runs one command and returns the reply, which describes the mode and options as they stood
    // before the command. Each expected text below therefore belongs to the call before it.
    std::string Scan(char const* command)
    {
        char reply[256];
        EXPECT_EQ(GoScanWMode(command, reply, sizeof reply), 0);
        return reply;
    }

private:
    int mMode, mIlbm[3], mPng[3], mBmp[3], mGif, mGifPalette, mFli, mJpeg, mSun, mTga;
};

// The preference store of the disk test, keyed "section/key". The hook lambdas capture nothing, so
// what they share has to live at namespace scope.
std::map<std::string, std::string> sgPrefs;

} // namespace

TEST_F(FileModes, SaveModeTextsSetAndReply)
{
    SetFileMode(1001);
    // These values come back as words in a later reply: 4 as b24, 0 as nodither, 256 as itself.
    IlbmPalMode = 4, IlbmDitherMode = 0, IlbmNumColor = 256;
    gJPegPower = 100;
    EXPECT_EQ(Scan("ilbm"), "deep");
    EXPECT_EQ(GetFileMode(), 2);
    EXPECT_EQ(Scan("JPEG 75"), "ilbm b24 nodither 256");
    EXPECT_EQ(GetFileMode(), 5);
    EXPECT_EQ(gJPegPower, 75);
    // The colour count 8 comes out as 16, both in the setting and in the next reply.
    EXPECT_EQ(Scan("png dither 8"), "jpeg 75 ");
    EXPECT_EQ(GetFileMode(), 11);
    EXPECT_EQ(PNGPalMode, 5);
    EXPECT_EQ(PNGDitherMode, 1);
    EXPECT_EQ(PNGNumColor, 16);
    // A power of 0 is not taken and 75 stays, whereas 250 is cut down to 100.
    EXPECT_EQ(Scan("jpeg 0"), "png b32 dither 16");
    EXPECT_EQ(gJPegPower, 75);
    Scan("jpeg 250");
    EXPECT_EQ(gJPegPower, 100);

    // A word is found at the start of the text, after blanks and in any case, so "ilbm12" and
    // "iffx" still select mode 2. "mode=15" gives the number directly.
    struct Case {
        char const* command;
        int mode;
    } const modes[] = {{"ilbm12", 2}, {"iffx", 2}, {"  targa", 3}, {"mode=15", 15}, {"Sun 16", 7},
                       {"windows", 8}, {"velmora", 1001}, {"fli", 1002}, {"qt", 1009}};
    for (Case const& c : modes) {
        Scan(c.command);
        EXPECT_EQ(GetFileMode(), c.mode) << c.command;
    }
    // "Sun 16" selected the mode, but 16 did not become its depth; of the two commands only "sun
    // 32" moves the value off 24.
    EXPECT_EQ(DModeSun, 24);
    Scan("sun 32");
    EXPECT_EQ(DModeSun, 32);
    Scan("bmp local 300");
    EXPECT_EQ(BMPPalMode, 3);
    EXPECT_EQ(BMPNumColor, 256);
    Scan("bmp b32 mat");
    EXPECT_EQ(BMPPalMode, 5);
    EXPECT_EQ(BMPDitherMode, 2);
    // The formats of 256 colours at most take no word of 24 or 32 bits.
    for (char const* gif : {"gif local b24", "gif b32"}) {
        Scan(gif);
        EXPECT_EQ(GifPalMode, 3) << gif;
    }
    for (char const* fli : {"fli global", "fli b24", "flc b32 dither"}) {
        Scan(fli);
        EXPECT_EQ(FliPalMode, 2) << fli;
    }
    Scan("tga 1");
    // The bare "tga" replies with the old compression and at the same time sets it to 0, so the
    // order of these two checks matters.
    EXPECT_EQ(GetTGACompression(), 1);
    EXPECT_EQ(Scan("tga"), "tga 1 ");
    EXPECT_EQ(GetTGACompression(), 0);
    // An unknown word changes nothing; replies given back restore the setting.
    Scan("nothing");
    // The mode is still 3, left there by the last "tga".
    EXPECT_EQ(GetFileMode(), 3);
    SetFileMode(1005);
    // Mode 77 has no text of its own, so the next reply gives it by number, in a form that the
    // scanner reads back.
    EXPECT_EQ(Scan("mode=77"), "avi ");
    EXPECT_EQ(Scan("bmp local dither 100"), "Mode=77 ");
    // Going to "deep" yields the BMP settings as text. They are then overwritten on purpose, so
    // that only the replayed reply can bring back 3, 1 and 100.
    std::string const reply = Scan("deep");
    Scan("bmp fix nodither 16");
    Scan(reply.c_str());
    EXPECT_EQ(GetFileMode(), 8);
    EXPECT_EQ(BMPPalMode, 3);
    EXPECT_EQ(BMPDitherMode, 1);
    EXPECT_EQ(BMPNumColor, 100);
}

TEST_F(FileModes, RepliesAndWordsStayInTheirBuffers)
{
    SetFileMode(11);
    char reply[8];
    std::memset(reply, 'x', sizeof reply);
    // The size passed is 6 although the buffer has 8 bytes. The PNG reply is longer than that, so
    // it is cut with its terminator at index 5, and the 'x' at index 6 shows that nothing was
    // written past the size.
    GoScanWMode("png", reply, 6);
    EXPECT_EQ(reply[5], 0);
    EXPECT_EQ(reply[6], 'x');
    // Five thousand digits fit neither an int nor a small word buffer. The mode must still be
    // selected; the power that results is left unchecked.
    std::string const longWord = "jpeg " + std::string(5000, '7');
    GoScanWMode(longWord.c_str(), reply, sizeof reply);
    EXPECT_EQ(GetFileMode(), 5);
    // A module's name selects its mode.
    cFormatsHooks hooks;
    // The hook writes the mode only on a match and otherwise leaves it alone.
    hooks.pifileCheckPIName = [](char const* text, int* mode) {
        if (strncasecmp(text, "tiff", 4) == 0)
            *mode = 15;
    };
    SetFormatsHooks(hooks);
    GoScanWMode("TIFF", reply, sizeof reply);
    EXPECT_EQ(GetFileMode(), 15);
}

TEST_F(FileModes, ExtensionsAndNames)
{
    // A name that already has one of the mode's extensions is kept in its own case, another
    // extension is replaced, and a missing one is added. The dot in "d.x/p" belongs to the folder,
    // so ".jpg" is appended. Modes 4 and 15 give 0 and leave the name as it was.
    struct Case {
        int mode;
        char const* name;
        int result;
        char const* want;
    } const cases[] = {
        {3, "a.VST", 1, "a.VST"}, {3, "a.png", 1, "a.tga"},   {4, "a.png", 0, "a.png"}, {1001, "pic", 1, "pic.dip"},
        {1009, "m.QT", 1, "m.QT"}, {5, "d.x/p", 1, "d.x/p.jpg"}, {15, "t.png", 0, "t.png"},
    };
    for (Case const& c : cases) {
        SetFileMode(c.mode);
        char name[64];
        std::strcpy(name, c.name);
        EXPECT_EQ(FaitModeExtension(name, sizeof name), c.result) << c.name;
        EXPECT_STREQ(name, c.want);
    }
    SetFileMode(1005);
    EXPECT_STREQ(GetFileModeName(), "");
    SetFileMode(11);
    EXPECT_STREQ(GetFileModeName(), " PNG ");

    // The popup: movie formats first, then the still formats sorted; TIFF from the module layer.
    cFormatsHooks hooks;
    // Appends at the running count and raises it, but only while there is room in the table.
    hooks.pifileInitialize = [](cModeLine* lines, int* count, int capacity) {
        if (*count < capacity)
            lines[(*count)++] = cModeLine{" TIFF V6.0 ", 0, 15, 0};
    };
    SetFormatsHooks(hooks);
    // Called twice on purpose: the list is rebuilt, so TIFF must appear once in the expected order
    // and not twice.
    Disk_InitializePlugIns();
    Disk_InitializePlugIns();
    std::string order;
    for (cModeLine const* l = GetModePop(); l->text; ++l)
        order += std::string(l->text) + "|";
    // The double bar after QUICKTIME is the separator line, whose text is empty.
    EXPECT_EQ(order, " DEEP | FLC | GIF| QUICKTIME || BMP| ILBM| JPEG | PCX| PNG | PSD | SOFTIMAGE | SUN RASTER | TGA 32| TIFF V6.0 |");
    EXPECT_EQ(GetModePop()[3].flags, 2); // no movie system in this test
}

TEST_F(FileModes, DiskPrefsAreReadAsNumbersAndWrittenBack)
{
    cFormatsHooks hooks;
    // A key that is not in the store gives the caller's default, cut to the buffer's size.
    hooks.loadPrefString = [](char const* section, char const* key, char* buffer, char const* def, int size) {
        auto const at = sgPrefs.find(std::string(section) + "/" + key);
        std::snprintf(buffer, std::size_t(size), "%s", at == sgPrefs.end() ? def : at->second.c_str());
    };
    hooks.savePrefString = [](char const* section, char const* key, char const* value) {
        sgPrefs[std::string(section) + "/" + key] = value;
    };
    SetFormatsHooks(hooks);
    // "abc" is no number and reads as 0; the other two show that proper numbers arrive.
    sgPrefs = {{"IO/Gif_Colors", "abc"}, {"IO/FileFormat", "11"}, {"IO/JPeg_power", "42"}};
    LoadDiskPrefs();
    EXPECT_EQ(GifNumColor, 0);
    EXPECT_EQ(GetFileMode(), 11);
    EXPECT_EQ(gJPegPower, 42);
    // With the store emptied, whatever is found afterwards was written by SaveDiskPrefs and is not
    // left over from the load.
    sgPrefs.clear();
    SaveDiskPrefs();
    EXPECT_EQ(sgPrefs["IO/FileFormat"], "11");
    EXPECT_EQ(sgPrefs["IO/PNG_Colors"], std::to_string(PNGNumColor));
    EXPECT_EQ(sgPrefs.count("IO/ExportWStencil"), 1u);
    EXPECT_EQ(sgPrefs.count("IO/TGACompression"), 1u);
}

TEST(Hold, HoldThenFetchRestoresAndNothingBefore)
{
    TempFolder folder;
    // The hold file goes under TMPDIR, so the redirect must come before the first hold; the prefix
    // check on the path below relies on it.
    ScopedEnv tmp("TMPDIR", folder.Path().c_str());
    RGBABlock* page = AllocBlock(5, 4);
    ASSERT_NE(page, nullptr);
    page->Fill(0x11223344);
    // Needs a process in which nothing is held yet. A fetch then fails and must leave the page's
    // pixels alone.
    EXPECT_FALSE(HoldWritten());
    EXPECT_EQ(FetchBlock(page), -1);
    EXPECT_EQ(page->pixels[0], 0x11223344u);
    ASSERT_EQ(HoldBlock(page), 0);
    std::string const path = HoldPath();
    EXPECT_EQ(path.rfind(folder.Path(), 0), 0u);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the owner may read or write the held picture.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The second hold differs from the first in this one pixel, so a zero there after the fetch
    // proves that the newer picture replaced the older one.
    page->pixels[7] = 0;
    ASSERT_EQ(HoldBlock(page), 0);
    EXPECT_EQ(HoldPath(), path); // the name is kept
    page->Clear();
    ASSERT_EQ(FetchBlock(page), 0);
    EXPECT_EQ(page->pixels[0], 0x11223344u);
    EXPECT_EQ(page->pixels[7], 0u);
    RemoveHold();
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    EXPECT_FALSE(HoldWritten());
    rgbablock_free(page);
}
