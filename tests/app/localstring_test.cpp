#include "app/configmanager.h"
#include "app/localstring.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/localtable.h"
#include "core/mbstring.h"
#include "platform/textdrawing.h"

#include "tests/core/stringprint.h"
#include "tests/support/heard.h"
#include "tests/core/tempfolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// The configuration tree of this test program: a temporary folder, set before the
// configuration manager is first used.
class ConfigTree : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A death test's child runs in the tree its parent made and removes.
        if (!GTEST_FLAG_GET(internal_run_death_test).empty())
            return;
        mFolder.emplace();
        ::setenv("XDG_CONFIG_HOME", mFolder->Path().c_str(), 1);
    }
    void TearDown() override { mFolder.reset(); }
    std::string SystemIni() const { return *mFolder / "velmora/default/system.ini"; }
    std::string Folder() const { return mFolder->Path(); }

private:
    std::optional<TempFolder> mFolder;
};

ConfigTree* const gTree = static_cast<ConfigTree*>(::testing::AddGlobalTestEnvironment(new ConfigTree));

void WriteSystemIni(std::string const& text)
{
    std::filesystem::create_directories(std::filesystem::path(gTree->SystemIni()).parent_path());
    std::ofstream(gTree->SystemIni(), std::ios::binary) << text;
}

class ScopedCwd {
public:
    explicit ScopedCwd(std::string const& folder) : mOld(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCwd() { std::filesystem::current_path(mOld); }

private:
    std::filesystem::path mOld;
};

std::string Text(Table32* table, int number)
{
    return GetLocalString(table, number);
}

class LocalString : public ::testing::Test {
protected:
    // Other tests of this program use configuration trees of their own.
    void SetUp() override
    {
        mFontName = TextDrawingFontName();
        mFontSize = TextDrawingFontSize();
        ::setenv("XDG_CONFIG_HOME", gTree->Folder().c_str(), 1);
        cConfigManager::DeleteInstance();
        WriteSystemIni("");
    }
    void TearDown() override
    {
        cConfigManager::DeleteInstance();
        FreeSysLocalTable();
        EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0));
        // The start-up sets the interface font from the table: the tests after
        // this one measure in the font they had.
        TextDrawingConfig(mFontName.c_str(), mFontSize);
    }
    TempFolder mFolder;
    std::string mFontName;
    double mFontSize = 0;
};

} // namespace

TEST_F(LocalString, ShippedBaseFileIsFoundInTheResourceFolder)
{
    ScopedCwd cwd(mFolder.Path()); // no velmora.loc here
    Table32* table = LoadLocalString("velmora.loc");
    ASSERT_NE(table, nullptr) << "Resources/data/velmora.loc missing beside the program";
    EXPECT_NE(Text(table, 1000), "");
    EXPECT_NE(Text(table, 1001), "");
    EXPECT_NE(Text(table, 1002), "");
    // Texts that take the file name hold exactly one %s and no other conversion.
    for (int number : {2369, 2385}) {
        std::string text = Text(table, number);
        EXPECT_NE(text.find("%s"), std::string::npos) << number;
        EXPECT_EQ(text.find('%'), text.rfind('%')) << number;
    }
    // A leading "/" is dropped when looking in the resource folder.
    Table32* again = LoadLocalString("/velmora.loc");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Text(again, 1000), Text(table, 1000));
    FreeSysLocalTable(); // frees the listed tables too
    EXPECT_EQ(sgLocalList.mFirst, nullptr);
    EXPECT_EQ(LoadLocalString("no-such.loc"), nullptr);
}

TEST_F(LocalString, StartUpLaysTheLanguageFileOverTheBase)
{
    mFolder.WriteFile("fr.loc", "$1000 \"Pas assez de m\xE9moire.\"\n$51 \"12.5\"\n");
    WriteSystemIni("[Startup]\nlanguage=french\nlocfile=" + (mFolder / "fr.loc") + "\n");
    ScopedCwd cwd(mFolder.Path());
    ASSERT_TRUE(InitSysLocal());
    EXPECT_EQ(std::string(GetLocalString(1000)), "Pas assez de m\xE9moire.");
    EXPECT_NE(std::string(GetLocalString(2369)), "");
    EXPECT_STREQ(TextDrawingFontName(), "DejaVu Sans");
    EXPECT_EQ(TextDrawingFontSize(), 12.5);
    FreeSysLocalTable();
    EXPECT_STREQ(GetLocalString(1000), "");
}

TEST_F(LocalString, StartUpDefaultsAndTheEncodingFromTheTable)
{
    // velmora.loc in the working directory comes first; it names no font and sets
    // ISO Latin 1 (base 513). The language french, with no locfile, looks for
    // french.velmora.loc.
    mFolder.WriteFile("velmora.loc", "$52 \"513\"\n$1 \"base\"\n");
    mFolder.WriteFile("french.velmora.loc", "$1 \"langue\"\n");
    WriteSystemIni("[Startup]\nlanguage=french\n");
    ScopedEnv language("LANGUAGE", "de");
    ScopedCwd cwd(mFolder.Path());
    ASSERT_TRUE(InitSysLocal());
    EXPECT_STREQ(GetLocalString(1), "langue");
    EXPECT_STREQ(TextDrawingFontName(), "Arial");
    EXPECT_EQ(TextDrawingFontSize(), 11.0);
    EXPECT_EQ(cWString("\xA4", cWString::eDefault), cWString(L"\xA4"));
    EXPECT_EQ(GetCurrentLanguage(), cWString(L"french"));
    EXPECT_EQ(GetCurrentLocal(), cWString(L"german.velmora.loc"));
}

// A language file whose texts 52 to 54 name an encoding no converter is made for
// (a base of 999999; Unicode in a form of 99): its texts, and every text made of
// 8 bits after it, read as UTF-8, and the start-up says once that the file's
// encoding is not known.
TEST_F(LocalString, ALanguageFileOfAnEncodingNotKnownReadsAsUtf8AndSaysSo)
{
    struct Case {
        char const* encoding;
        char const* numbers;
    } const cases[] = {{"$52 \"999999\"\n", "999999, 0, 2"}, {"$54 \"99\"\n", "256, 0, 99"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.encoding);
        mFolder.WriteFile("fr.loc", std::string(c.encoding) + "$1000 \"Pas assez de m\xC3\xA9moire.\"\n");
        WriteSystemIni("[Startup]\nlanguage=french\nlocfile=" + (mFolder / "fr.loc") + "\n");
        ScopedCwd cwd(mFolder.Path());
        cHeard heard(cHeard::kNotices | cHeard::kWarnings);
        ASSERT_TRUE(InitSysLocal());
        EXPECT_EQ(cWString(GetLocalString(1000), cWString::eDefault), cWString(L"Pas assez de m\xE9moire."));
        EXPECT_EQ(cWString("warning", cWString::eDefault), cWString(L"warning"));
        ASSERT_EQ(heard.Said().size(), 1u);
        std::string const said = heard.Said()[0];
        EXPECT_NE(said.find(mFolder / "fr.loc"), std::string::npos) << said;
        EXPECT_NE(said.find("encoding"), std::string::npos) << said;
        EXPECT_NE(said.find(c.numbers), std::string::npos) << said;
        EXPECT_NE(said.find("UTF-8"), std::string::npos) << said;
        FreeSysLocalTable();
        EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0));
    }
}

TEST_F(LocalString, WriteLocalRecordsTheChoice)
{
    WriteLocal(L"german.velmora.loc");
    cFileConfig written(cFileSystemPath(cWString(gTree->SystemIni().c_str(), cWString::eUTF8)));
    EXPECT_EQ(written.Get(L"Startup", L"language", L""), cWString(L"german"));
    EXPECT_EQ(written.Get(L"Startup", L"locfile", L""), cWString(L"german.velmora.loc"));
    EXPECT_EQ(GetCurrentLanguage(), cWString(L"german"));

    WriteLocal(L"mine.loc");
    EXPECT_EQ(GetCurrentLanguage(), cWString(L"english"));
    EXPECT_EQ(GetCurrentLocal(), cWString(L"mine.loc"));
}

TEST_F(LocalString, PluginTablesPreferTheLanguage)
{
    WriteSystemIni("[Startup]\nlanguage=english\n");
    mFolder.WriteFile("filters.loc", "$1 \"plain\"\n");
    mFolder.WriteFile("english.filters.loc", "$1 \"english\"\n");
    mFolder.WriteFile("other.loc", "$1 \"other\"\n");
    const cWString folder(mFolder.Path().c_str(), cWString::eUTF8);
    Table32* table = PluginsLoadLocalString(folder + L"/filters.loc");
    Table32* other = PluginsLoadLocalString(folder + L"/other.loc");
    EXPECT_EQ(Text(table, 1), "english");
    EXPECT_EQ(Text(other, 1), "other");
    FreeLocalTable(table);
    FreeLocalTable(other);
    EXPECT_EQ(sgLocalList.mFirst, nullptr);
}
