// The entries a configuration holds, walked as they are there, and the bound on
// a settings file's size.
#include "core/intern/configindex.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/limits.h"
#include "core/unreadconfig.h"
#include "core/warn.h"

#include "tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/notreadwhole.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace nConfigPresent {

cFileSystemPath PathOf(std::string const& text)
{
    return cFileSystemPath(cWString(text.c_str(), cWString::eUTF8));
}

void LoadText(cFileConfig& config, std::string const& text)
{
    cFileMemory stream(reinterpret_cast<unsigned char const*>(text.data()), static_cast<long long>(text.size()));
    cError::Delete(config.LoadFile(&stream));
}

std::vector<int> Numbers(std::vector<cFileConfig::cKeyNumber> const& keys)
{
    std::vector<int> numbers;
    for (cFileConfig::cKeyNumber const& k : keys)
        numbers.push_back(k.number);
    return numbers;
}

TEST(ConfigPresent, NumberedKeysAndSectionsAreThoseThere)
{
    cFileConfig config;
    LoadText(config, "[S]\ncount=2147483647\np10 name=ten\np2 name=two\np2 col0=1\np2 col7=2\np2 col99999999999=x\n"
                     "pos=4\np=5\npx1 name=no\np007 name=seven\nname_001=a\nname_12=b\nname_x=c\n"
                     "[Gradient 3]\n[gradient 1]\n[Gradient 03]\n[Gradient 2x]\n[Gradient ]\n[GRADIENT 10]\n[Other 4]\n");
    // By number, then key; what follows the number is the rest.
    std::vector<cFileConfig::cKeyNumber> const p = config.KeyNumbers(L"S", L"p");
    EXPECT_EQ(Numbers(p), (std::vector<int>{2, 2, 2, 2, 7, 10}));
    EXPECT_EQ(std::wstring(p[0].rest), L" col0");
    EXPECT_EQ(std::wstring(p[5].rest), L" name");
    EXPECT_EQ(config.NumbersPresent(L"S", L"p", L" ", true), (std::vector<int>{2, 7, 10}));
    EXPECT_EQ(config.NumbersPresent(L"S", L"p2 col"), (std::vector<int>{0, 7}));
    EXPECT_EQ(config.NumbersPresent(L"S", L"name_"), (std::vector<int>{1, 12}));
    EXPECT_TRUE(config.NumbersPresent(L"S", L"q").empty());
    EXPECT_TRUE(config.NumbersPresent(L"T", L"p").empty());
    // Sections as "%d" names them, in any case of A-Z.
    EXPECT_EQ(config.SectionNumbers(L"Gradient "), (std::vector<int>{1, 3, 10}));

    // Entries added since the file was read are found as well.
    config.Set(L"S", L"p5 name", L"five");
    config.Set(L"S", L"P3 Name", L"three");
    EXPECT_EQ(config.NumbersPresent(L"S", L"p", L" ", true), (std::vector<int>{2, 3, 5, 7, 10}));

    // A writer replaces the numbered keys it wrote, and only those.
    config.DeleteNumberedKeys(L"S", L"p", L" ");
    EXPECT_TRUE(config.NumbersPresent(L"S", L"p", L" ", true).empty());
    EXPECT_EQ(config.Get(L"S", L"pos", 0), 4);
    EXPECT_EQ(config.Get(L"S", L"px1 name", L""), cWString(L"no"));
    EXPECT_EQ(config.Get(L"S", L"count", 0), 2147483647);
    config.DeleteNumberedKeys(L"S", L"name_");
    EXPECT_EQ(config.Get(L"S", L"name_x", L""), cWString(L"c"));
    EXPECT_FALSE(config.Exists(L"S", L"name_12"));
}

// Levels of numbered keys under one another (a list of panels of buttons of
// commands) are walked in about the time of their number, however the section
// is ordered.
std::uint64_t WalkLevels(int items)
{
    cFileConfig config;
    for (int i = 0; i < items; ++i)
        for (int j = 0; j < 4; ++j)
            config.Set(L"S", cWString(("i" + std::to_string(i) + "_cmd" + std::to_string(j)).c_str(), cWString::eDefault),
                       j);
    std::uint64_t const before = ConfigWorkSteps();
    int commands = 0;
    for (int i : config.NumbersPresent(L"S", L"i", L"_", true)) {
        std::wstring const stem = L"i" + std::to_wstring(i) + L"_cmd";
        commands += int(config.NumbersPresent(L"S", stem).size());
    }
    EXPECT_EQ(commands, 4 * items);
    return ConfigWorkSteps() - before;
}

TEST(ConfigPresent, LevelsOfNumberedKeysCostAboutTheirNumber)
{
    std::uint64_t const n = WalkLevels(5000);
    std::uint64_t const twice = WalkLevels(10000);
    EXPECT_LT(twice, 3 * n) << n << " steps for 5000, " << twice << " for 10000";
}

// A file past the bound is not read, is said once with its name, and is never
// written over.
TEST(ConfigPresent, ASettingsFilePastTheBoundIsRefusedAndKept)
{
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    std::vector<std::string>& said = heard.Said();
    cNotReadWholeNotices notices;
    TempFolder folder;
    std::string const path = folder / "big.ini";
    std::string const head = "[A]\nk=1\n";
    folder.WriteFile("big.ini", head);
    // Sparse: its length is past the bound, its blocks are not.
    ASSERT_EQ(::truncate(path.c_str(), nLimits::kSettingsFileBytes + 1), 0);
    for (int i = 0; i < 2; ++i) {
        cFileConfig config(PathOf(path));
        EXPECT_TRUE(config.TooLarge());
        EXPECT_FALSE(config.ReadWhole());
        EXPECT_FALSE(config.Exists(L"A"));
        config.Set(L"A", L"k", 2);
        cError* error = config.SaveFile();
        EXPECT_NE(error, nullptr);
        cError::Delete(error);
    }
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(nLimits::kSettingsFileBytes + 1));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(path), std::string::npos) << said[0];
    // At the bound it is read.
    ASSERT_EQ(::truncate(path.c_str(), nLimits::kSettingsFileBytes), 0);
    cFileConfig config(PathOf(path));
    EXPECT_FALSE(config.TooLarge());
    EXPECT_EQ(config.Get(L"A", L"k", 0), 1);
}

} // namespace nConfigPresent
