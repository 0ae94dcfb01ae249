// The lists of settings readers and panel loads, as start-up registers them
// (each folder's from its one function), hold every reader and load the
// program's sources define: a record (`cSettingsReader{"name", ...`,
// `cPanelLoad{"name", ...`) that no registration names is missing from them,
// and an entry the sources do not define that way was made behind the lists'
// back.
#include "core/panelloads.h"
#include "core/settingsreaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace nReaderLists {

// The name of each record of the kind ("cSettingsReader", "cPanelLoad") in the
// program's sources, with the files that define it.
std::map<std::string, std::vector<std::string>> RecordsInSources(std::string const& kind)
{
    std::regex const record(kind + R"(\{\s*"((?:[^"\\]|\\.)*)\")");
    std::map<std::string, std::vector<std::string>> found;
    std::istringstream folders(VELMORA_PROGRAM_FOLDERS);
    for (std::string folder; folders >> folder;) {
        std::filesystem::path const root = std::filesystem::path(VELMORA_SOURCE_DIR) / folder;
        for (auto const& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string const ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string const text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (std::sregex_iterator m(text.begin(), text.end(), record), end; m != end; ++m)
                found[(*m)[1].str()].push_back(std::filesystem::relative(entry.path(), VELMORA_SOURCE_DIR).string());
        }
    }
    return found;
}

template <class tEntry>
void CompareWithSources(std::vector<tEntry> const& listed, std::string const& kind)
{
    std::map<std::string, std::vector<std::string>> const defined = RecordsInSources(kind);
    ASSERT_FALSE(defined.empty()) << "no " << kind << " in the sources";
    std::map<std::string, int> names;
    for (tEntry const& e : listed)
        ++names[e.name];
    for (auto const& [name, files] : defined) {
        EXPECT_EQ(files.size(), 1u) << kind << " \"" << name << "\" defined in " << testing::PrintToString(files);
        EXPECT_EQ(names.count(name), 1u) << kind << " \"" << name << "\" of " << files.front()
                                         << " is not registered";
    }
    for (auto const& [name, count] : names) {
        EXPECT_EQ(count, 1) << kind << " \"" << name << "\" listed " << count << " times";
        EXPECT_EQ(defined.count(name), 1u) << kind << " \"" << name << "\" is listed but not defined as a record";
    }
}

TEST(ReaderLists, EverySettingsReaderTheSourcesDefineIsListed)
{
    CompareWithSources(SettingsReaders(), "cSettingsReader");
}

TEST(ReaderLists, EveryPanelLoadTheSourcesDefineIsListed)
{
    CompareWithSources(PanelLoads(), "cPanelLoad");
}

} // namespace nReaderLists
