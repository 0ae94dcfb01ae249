#include "app/configmanager.h"
#include "core/computerlanguage.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/localtable.h"
#include "core/mbstring.h"
#include "platform/textdrawing.h"

#include "stringprint.h"
#include "tempfolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// The configuration tree of this test program: a temporary folder, set before the
// configuration manager is first used.
class ConfigTree : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", mFolder.Path().c_str(), 1); }
    std::string SystemIni() const { return mFolder / "velmora/default/system.ini"; }

private:
    TempFolder mFolder;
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
    void SetUp() override { WriteSystemIni(""); }
    void TearDown() override
    {
        FreeSysLocalTable();
        cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0);
    }
    TempFolder mFolder;
};

} // namespace

TEST_F(LocalString, ReadsDefinitionLines)
{
    mFolder.WriteFile("t.loc",
                      "comment line\n"
                      "$12 \"twelve\"\r\n"
                      "   $13\t\"lead\"\n"
                      "# $14 \"ignored\"\n"
                      "$7 \"a\\nb\\tc\\\"q\\\" \\x \\' \\\\\" trailing words\n"
                      "$8junk \"open text\n"
                      "$9 \"first\\\n"
                      "   second\\\n"
                      "third\"\n"
                      "$\n"
                      "$15 no quote\n"
                      "$16 \"nul\\0inside\"\n"
                      "$-1 \"top\"\n"
                      "$12 \"again\"\n"
                      "$17 \"\"\n");
    Table32* table = LoadLocalTable((mFolder / "t.loc").c_str(), nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Text(table, 12), "again");
    EXPECT_EQ(Text(table, 13), "lead");
    EXPECT_EQ(Text(table, 14), "");
    EXPECT_EQ(Text(table, 7), "a\nb\tc\"q\" x ' \\");
    EXPECT_EQ(Text(table, 8), "open text");
    EXPECT_EQ(Text(table, 9), "first   secondthird");
    EXPECT_EQ(Text(table, 0), "");
    EXPECT_EQ(Text(table, 15), "");
    const char* nul = GetLocalString(table, 16);
    EXPECT_STREQ(nul, "nul");
    EXPECT_STREQ(nul + 4, "inside");
    EXPECT_EQ(Text(table, -1), "top");
    EXPECT_EQ(Text(table, 17), "");
    EXPECT_EQ(Text(table, 123456), "");
    FreeLocalTable(table);
}

TEST_F(LocalString, LongTextsAndTheUtf8Signature)
{
    // A text of 20000 bytes over many continuation lines is kept whole; a text past
    // 65535 bytes is cut there and the lines after it still count.
    std::string file = "$1 \"";
    for (int i = 0; i < 200; ++i)
        file += std::string(99, 'a' + i % 26) + "\\\n";
    file += "\"\n$2 \"" + std::string(70000, 'z') + "\"\n$3 \"after\"\n";
    mFolder.WriteFile("long.loc", file);
    Table32* table = LoadLocalTable((mFolder / "long.loc").c_str(), nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(std::strlen(GetLocalString(table, 1)), 19800u);
    EXPECT_EQ(std::strlen(GetLocalString(table, 2)), 65535u);
    EXPECT_EQ(Text(table, 3), "after");

    // After the signature the texts keep their UTF-8 bytes, all of them.
    mFolder.WriteFile("utf8.loc", "\xEF\xBB\xBF$4 \"\xE2\x82\xAC \xC2\xA4\"\n");
    EXPECT_EQ(LoadLocalTable((mFolder / "utf8.loc").c_str(), table), table);
    EXPECT_EQ(Text(table, 4), "\xE2\x82\xAC \xC2\xA4");
    FreeLocalTable(table);

    EXPECT_EQ(LoadLocalTable((mFolder / "missing.loc").c_str(), nullptr), nullptr);
}

TEST_F(LocalString, LaterFilesReplaceNumberByNumber)
{
    mFolder.WriteFile("base.loc", "$5 \"base five\"\n$6 \"base six\"\n");
    mFolder.WriteFile("lang.loc", "$5 \"cinq\"\n");
    Table32* table = LoadLocalTable((mFolder / "base.loc").c_str(), nullptr);
    ASSERT_NE(table, nullptr);
    LoadLocalTable((mFolder / "lang.loc").c_str(), table);
    EXPECT_EQ(Text(table, 5), "cinq");
    EXPECT_EQ(Text(table, 6), "base six");

    EXPECT_STREQ(PutLocalString(table, 70000, "abc", 2), "ab");
    EXPECT_EQ(Text(table, 70000), "ab");
    EXPECT_STREQ(PutLocalString(table, 70000, "xyz", 0), "xyz");
    EXPECT_EQ(Text(table, 70000), "xyz");
    FreeLocalTable(table);
}

TEST_F(LocalString, NothingBeforeStartUp)
{
    EXPECT_STREQ(GetLocalString(1000), "");
    EXPECT_STREQ(GetLocalString(nullptr, 1000), "");
}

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

TEST(ComputerLanguage, FromTheEnvironment)
{
    const struct {
        const char* language;
        const char* lcAll;
        const char* lang;
        const wchar_t* expected;
    } cases[] = {
        {"ja", nullptr, "fr_FR.UTF-8", L"utf8.japanese"},
        {"en_GB:en", nullptr, nullptr, L"en_GB"},
        {":FR:en", nullptr, nullptr, L"french"},
        {nullptr, nullptr, "fr_FR.UTF-8", L"french"},
        {nullptr, "fr_CA.UTF-8", "de_DE", L"french"},
        {nullptr, nullptr, "de_DE.UTF-8@euro", L"german"},
        {nullptr, nullptr, "es_ES.UTF-8", L"es"},
        {nullptr, nullptr, "C.UTF-8", L"english"},
        {nullptr, nullptr, nullptr, L"english"},
    };
    for (const auto& c : cases) {
        ScopedEnv language("LANGUAGE", c.language);
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", nullptr);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(nOS::ComputerLanguage(), cWString(c.expected))
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}
