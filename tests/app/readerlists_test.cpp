// The lists of settings readers and panel loads, as start-up registers them
// (each folder's from its one function), hold every reader and load the
// program's sources define: a record (`cSettingsReader{"name", ...`,
// `cPanelLoad{"name", ...`) that no registration names is missing from them,
// and an entry the sources do not define that way was made behind the lists'
// back.
#include "core/panelloads.h"
#include "core/settingsreaders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace nReaderLists {

// The names of the records `kind{"name"` (blanks allowed after the brace, the
// name's escapes kept as written) in a source's text. A plain scan: a regular
// expression over every source takes a minute under the sanitizer.
std::vector<std::string> RecordNames(std::string const& text, std::string const& kind)
{
    std::vector<std::string> names;
    std::string const start = kind + "{";
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        std::size_t i = at + start.size();
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i >= text.size() || text[i] != '"')
            continue;
        std::size_t const begin = ++i;
        while (i < text.size() && text[i] != '"')
            i += text[i] == '\\' ? 2 : 1;
        if (i < text.size())
            names.push_back(text.substr(begin, i - begin));
    }
    return names;
}

// The name of each record of the kind ("cSettingsReader", "cPanelLoad") in the
// program's sources, with the files that define it.
std::map<std::string, std::vector<std::string>> RecordsInSources(std::string const& kind)
{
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
            for (std::string const& name : RecordNames(text, kind))
                found[name].push_back(std::filesystem::relative(entry.path(), VELMORA_SOURCE_DIR).string());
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
