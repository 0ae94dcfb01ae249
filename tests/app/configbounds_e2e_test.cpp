// The program started headless on a configuration whose counts lie, or whose
// file is too large or no file: it reaches its script and quits at once, holds
// no more than a normal start, and writes back no more than it read; a file it
// cannot take is said once with its name and left as it was.
#include "core/limits.h"
#include "tests/app/headlessrun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace nHeadlessRun;

namespace {

// The start-up script: the program reached it, then quits.
char const* const kScript = "print 'script reached'\nvl_quit\n";

// The text with the key of the section set to value (the key added when missing).
std::string WithValue(std::string text, std::string const& section, std::string const& key, std::string const& value)
{
    std::size_t const head = text.find("[" + section + "]\n");
    if (head == std::string::npos)
        return text + "[" + section + "]\n" + key + "=" + value + "\n\n";
    std::size_t const from = head + section.size() + 3;
    std::size_t const end = std::min(text.find("\n[", from), text.size());
    std::size_t const at = text.find("\n" + key + "=", from - 1);
    if (at == std::string::npos || at >= end)
        return text.insert(from, key + "=" + value + "\n");
    std::size_t const lineEnd = text.find('\n', at + 1);
    return text.replace(at + 1, lineEnd - at - 1, key + "=" + value);
}

// A configuration as the program writes it at its quit, with a custom panel of
// one button of one command.
std::string WrittenConfiguration(TempFolder const& home)
{
    std::string const folder = Configuration(home, kScript);
    Finished const first = RunHeadless(home);
    EXPECT_EQ(first.status, 0) << first.err;
    std::string text = Read(folder + "/config.ini");
    for (auto const& [key, value] : {std::pair<char const*, char const*>{"count", "1"}, {"00_name", "panel"},
                                     {"00_count", "1"}, {"00_id", "7d5c4b3a-2e1f-4a0b-9c8d-7e6f5a4b3c2d"},
                                     {"000_type", "1"}, {"000_count", "1"}, {"000_cmd0", "Nop:"}})
        text = WithValue(text, "ToolBoxList", key, value);
    return text;
}

} // namespace

TEST(ConfigurationBounds, CountsThatLieCostNothingAndAddNothing)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    std::string const written = WrittenConfiguration(home);
    std::string const folder = home / "velmora/default";
    std::filesystem::remove(folder + "/config.ini");
    Finished const plain = [&] {
        std::ofstream(folder + "/config.ini") << written;
        return RunHeadless(home);
    }();
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_NE(plain.err.find("script reached"), std::string::npos) << plain.err;
    std::uintmax_t const plainSize = std::filesystem::file_size(folder + "/config.ini");
    struct Case {
        char const* section;
        char const* key;
        char const* value;
    } const cases[] = {
        {"PathManager", "numpath", "2147483647"},
        {"ColorPicker", "numpalette", "65535"},
        {"Gradient 0", "numpc", "65535"},
        {"Gradient 0", "numpa", "65535"},
        {"Gradient", "numgradient", "32767"},
        {"ToolBoxList", "count", "2147483647"},
        {"ToolBoxList", "00_count", "2147483647"},
        {"ToolBoxList", "000_count", "2147483647"},
    };
    for (Case const& c : cases) {
        std::string const name = std::string(c.section) + " " + c.key + "=" + c.value;
        SCOPED_TRACE(name);
        std::string const damaged = WithValue(written, c.section, c.key, c.value);
        std::ofstream(folder + "/config.ini", std::ios::trunc) << damaged;
        Finished const f = RunHeadless(home, "", 30);
        ASSERT_EQ(f.status, 0) << f.err;
        EXPECT_NE(f.err.find("script reached"), std::string::npos) << f.err;
        // A normal start's time and memory, with room to spare for a loaded machine.
        EXPECT_LT(f.cpuSeconds, 10 * plain.cpuSeconds + 2 * kSanitizerSlowdown);
        EXPECT_LT(f.maxRssKb, 2 * plain.maxRssKb + 64 * 1024);
        std::uintmax_t const size = std::filesystem::file_size(folder + "/config.ini");
        EXPECT_LE(size, plainSize + 64) << "read " << damaged.size();
        EXPECT_EQ(f.err.find("configuration"), std::string::npos) << f.err;
        RecordProperty(name, std::to_string(f.seconds) + " s, " + std::to_string(f.maxRssKb / 1024) + " MiB, " +
                                 std::to_string(size) + " bytes written back of " + std::to_string(damaged.size()));
    }
}

TEST(ConfigurationBounds, AFileTooLargeOrNoFileIsSaidOnceAndKept)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    struct Case {
        char const* name;
        long long bytes; // a file of this length (sparse), 0 for a FIFO, -1 for a folder
        char const* says;
    } const cases[] = {
        {"past the bound", nLimits::kSettingsFileBytes + 1, "is larger than"},
        {"300 MB", 300ll << 20, "is larger than"},
        {"404 MB", 404ll << 20, "is larger than"},
        {"FIFO", 0, "This is a FIFO (a named pipe), not a regular file:"},
        {"folder", -1, "This is a folder, not a regular file:"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        std::string const folder = Configuration(home, kScript);
        std::string const config = folder + "/config.ini";
        std::string const head = "[Main]\nMagnet=on\n";
        if (c.bytes > 0) {
            std::ofstream(config) << head;
            ASSERT_EQ(::truncate(config.c_str(), c.bytes), 0);
        } else if (c.bytes == 0) {
            ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(config);
        }
        Finished const f = RunHeadless(home, "", 30);
        ASSERT_EQ(f.status, 0) << f.err;
        EXPECT_NE(f.err.find("script reached"), std::string::npos) << f.err;
        EXPECT_EQ(Count(f.err, c.says), 1u) << f.err;
        EXPECT_EQ(Count(f.err, config), 1u) << f.err;
        EXPECT_NE(f.err.find("nothing is saved over it"), std::string::npos) << f.err;
        // What stands at the name is as it was.
        struct stat st;
        ASSERT_EQ(::lstat(config.c_str(), &st), 0);
        if (c.bytes > 0) {
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_size, c.bytes);
            std::string start(head.size(), '\0');
            std::ifstream(config, std::ios::binary).read(start.data(), std::streamsize(start.size()));
            EXPECT_EQ(start, head);
        } else {
            EXPECT_TRUE(c.bytes == 0 ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        }
        RecordProperty(c.name, std::to_string(f.seconds) + " s, " + std::to_string(f.maxRssKb / 1024) + " MiB");
    }
}
