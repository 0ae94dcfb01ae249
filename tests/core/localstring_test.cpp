/*
 * Tests the numbered text tables read from .loc files, the match between the numbers used in the
 * sources and the shipped texts, and the language name derived from the environment. A global test
 * environment points the configuration at a temporary folder before any test runs, and the fixture
 * empties system.ini before each of its tests. Afterwards the fixture frees the program's own
 * table and resets the 8-bit encoding, both of which are shared by the whole process. Tables that
 * a test loads itself are freed by that test.
 */
#include "core/computerlanguage.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/localtable.h"
#include "core/mbstring.h"

#include "stringprint.h"
#include "tempfolder.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// The configuration tree of this test program: a temporary folder, set before the
// configuration manager is first used.
class ConfigTree : public ::testing::Environment {
public:
    // GoogleTest calls this before the first test. The last argument overwrites a value inherited
    // from the user, so the tests stay out of the real configuration folder.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", mFolder.Path().c_str(), 1); }
    std::string SystemIni() const { return mFolder / "velmora/default/system.ini"; }

private:
    TempFolder mFolder;
};

// Registered while static objects are built, hence before the tests are run. GoogleTest takes
// ownership and deletes the object, so this pointer must not be deleted here.
ConfigTree* const gTree = static_cast<ConfigTree*>(::testing::AddGlobalTestEnvironment(new ConfigTree));

void WriteSystemIni(std::string const& text)
{
    // The folders must exist first, because an output stream creates a file but not its parents.
    // Opening it cuts an existing file to nothing, so an empty text clears the settings.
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

// Copies the text up to its first zero byte, so that EXPECT_EQ compares contents and not pointers.
std::string Text(Table32* table, int number)
{
    return GetLocalString(table, number);
}

class LocalString : public ::testing::Test {
protected:
    void SetUp() override { WriteSystemIni(""); }
    void TearDown() override
    {
        // The table and the encoding outlive a test object; without this, one test's choice would
        // reach the next.
        FreeSysLocalTable();
        ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0));
    }
    TempFolder mFolder;
};

} // namespace

TEST_F(LocalString, ReadsDefinitionLines)
{
    // The lines cover blanks before the dollar sign, both line endings, junk after the number, a
    // missing closing quote, escapes, continuation lines and a number given twice. A line whose
    // first character other than a blank is not a dollar sign defines nothing.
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
    // The later definition of the same number wins.
    EXPECT_EQ(Text(table, 12), "again");
    EXPECT_EQ(Text(table, 13), "lead");
    EXPECT_EQ(Text(table, 14), "");
    // An escaped character with no special meaning stands for itself, so \x gives x. The words
    // after the closing quote are dropped.
    EXPECT_EQ(Text(table, 7), "a\nb\tc\"q\" x ' \\");
    EXPECT_EQ(Text(table, 8), "open text");
    // A backslash at the end of a line joins it to the next without the line break, but the
    // leading blanks of the next line are kept.
    EXPECT_EQ(Text(table, 9), "first   secondthird");
    EXPECT_EQ(Text(table, 0), "");
    EXPECT_EQ(Text(table, 15), "");
    const char* nul = GetLocalString(table, 16);
    EXPECT_STREQ(nul, "nul");
    // An escaped zero does not end the stored text: the rest follows at offset 4, after the three
    // letters and the zero byte.
    EXPECT_STREQ(nul + 4, "inside");
    EXPECT_EQ(Text(table, -1), "top");
    EXPECT_EQ(Text(table, 17), "");
    // An undefined number reads as an empty text, the same as number 17, which is defined as
    // empty.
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
    // 200 lines of 99 letters make 19800 bytes; the backslashes and line breaks are not counted.
    EXPECT_EQ(std::strlen(GetLocalString(table, 1)), 19800u);
    EXPECT_EQ(std::strlen(GetLocalString(table, 2)), 65535u);
    EXPECT_EQ(Text(table, 3), "after");

    // After the signature the texts keep their UTF-8 bytes, all of them.
    mFolder.WriteFile("utf8.loc", "\xEF\xBB\xBF$4 \"\xE2\x82\xAC \xC2\xA4\"\n");
    // Given a table, the loader adds to it and returns the same one, so there is still a single
    // table to free.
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
    ASSERT_TRUE(LoadLocalTable((mFolder / "lang.loc").c_str(), table));
    EXPECT_EQ(Text(table, 5), "cinq");
    EXPECT_EQ(Text(table, 6), "base six");

    // The length limits how much is taken, giving "ab" here, while a length of 0 below takes the
    // whole text. The number 70000 also shows that numbers may exceed 16 bits.
    EXPECT_STREQ(PutLocalString(table, 70000, "abc", 2), "ab");
    EXPECT_EQ(Text(table, 70000), "ab");
    EXPECT_STREQ(PutLocalString(table, 70000, "xyz", 0), "xyz");
    EXPECT_EQ(Text(table, 70000), "xyz");
    FreeLocalTable(table);
}

TEST_F(LocalString, NothingBeforeStartUp)
{
    // The form without a table reads the program's own table, which no test here loads, and must
    // cope with its absence.
    EXPECT_STREQ(GetLocalString(1000), "");
    EXPECT_STREQ(GetLocalString(nullptr, 1000), "");
}

// Every text the program's code names by its number is shipped: a missing one
// shows as an empty title, gauge or message. The numbers come from the code
// itself, so a text named later is checked by itself.
TEST(ShippedText, EveryNumberTheCodeNamesHasItsText)
{
    namespace fs = std::filesystem;
    // The numbers the shipped file defines (a text may be empty on purpose: the
    // web address that is not shipped).
    std::set<int> shipped;
    {
        std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/data/velmora.loc");
        // Takes lines that start with a dollar sign, digits and one blank; the group holds the
        // digits.
        std::regex const defined(R"(^\$([0-9]+) )");
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, defined))
                shipped.insert(std::stoi(m[1].str()));
    }
    // Stops here if the file was not found or hardly read; otherwise nearly every call below would
    // be reported.
    ASSERT_GT(shipped.size(), 1000u);
    std::map<int, std::string> missing; // number -> the first file that names it
    int files = 0, numbers = 0;
    for (auto const& top : fs::directory_iterator(VELMORA_SOURCE_DIR)) {
        std::string const name = top.path().filename().string();
        // The program's folders: not its tests, benchmarks, harnesses or builds.
        if (!top.is_directory() || name[0] == '.' || name == "tests" || name == "bench" || name == "fuzz" ||
            name.rfind("build", 0) == 0 || name == "resources" || name == "scripts" || name == "cmake")
            continue;
        for (auto const& entry : fs::recursive_directory_iterator(top.path())) {
            std::string const ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            ++files;
            std::ifstream in(entry.path());
            std::string const code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string const call = "GetLocalString(";
            for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
                // Both positions start just after the bracket. Skipping blanks moves the two
                // together, then i alone runs over the digits, so the number lies between them.
                std::size_t i = at + call.size(), digits = i;
                while (i < code.size() && code[i] == ' ')
                    digits = ++i;
                while (i < code.size() && std::isdigit(static_cast<unsigned char>(code[i])))
                    ++i;
                // For example, "GetLocalString(table, 12)" has no digit after the bracket, and
                // "GetLocalString(100 + n)" has no closing bracket after the digits; both are
                // passed over.
                if (i == digits || i >= code.size() || code[i] != ')')
                    continue; // a number from elsewhere, or the form with a table
                int const number = std::stoi(code.substr(digits, i - digits));
                ++numbers;
                if (!shipped.count(number))
                    missing.emplace(number, fs::relative(entry.path(), VELMORA_SOURCE_DIR).string());
            }
        }
    }
    // These floors keep the test from passing merely because the walk found no sources or the
    // search matched nothing.
    EXPECT_GT(files, 500);
    EXPECT_GT(numbers, 500);
    for (auto const& [number, file] : missing)
        ADD_FAILURE() << "text " << number << " (named in " << file << ") is not shipped";
}

TEST(ComputerLanguage, FromTheEnvironment)
{
    // LANGUAGE comes before LC_ALL, and LC_ALL before LANG. In a list the first entry that is not
    // empty counts, and case is ignored, so ":FR:en" gives french. The country part is dropped for
    // fr_CA but kept for en_GB, and with nothing set the answer is english.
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
        // Given null in each case, so that a value from the machine running the tests does not
        // decide the result.
        ScopedEnv messages("LC_MESSAGES", nullptr);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(nOS::ComputerLanguage(), cWString(c.expected))
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}
