// The built program, started headless in a configuration tree of its own and
// asked to quit: what start-up creates, what shut-down writes, and what the next
// start reads back.
#include "tests/app/headlessrun.h"
#include "tests/core/tempfolder.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <cctype>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

using namespace std::chrono_literals;

using nHeadlessRun::CatchesTerm;
using nHeadlessRun::kProgram;
using nHeadlessRun::Read;

// Starts the program on the configuration home (with the arguments, its standard
// error into a file when one is named), asks it to quit as the system does (once
// the errors file holds `until`, when given: a quit stops the loading of start
// files) and answers its exit status (-1 when it did not end normally in time).
// Set, the program runs without the capabilities that let root read any file
// (a root process that cannot drop them ends at once with status 124).
bool gHoldModeBits = false;

int RunAndQuit(std::string const& configHome, std::vector<std::string> const& arguments = {},
               std::string const& errors = {}, std::string const& until = {})
{
    std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
    for (std::string const& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        nHeadlessRun::HeadlessEnvironment(configHome);
        if (!errors.empty())
            if (std::FILE* f = std::freopen(errors.c_str(), "w", stderr); !f)
                ::_exit(126);
        if (gHoldModeBits && ::geteuid() == 0 &&
            (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
             ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
            ::_exit(124);
        ::execv(kProgram.c_str(), argv.data());
        ::_exit(127);
    }
    auto const start = std::chrono::steady_clock::now();
    int status = 0;
    auto ready = [&] { return CatchesTerm(pid) && (until.empty() || Read(errors).find(until) != std::string::npos); };
    while (!ready() && std::chrono::steady_clock::now() - start < 10s * kSanitizerSlowdown) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return -1; // ended before it could be asked
        std::this_thread::sleep_for(2ms);
    }
    ::kill(pid, SIGTERM);
    return nHeadlessRun::WaitExit(pid, 10s * kSanitizerSlowdown);
}

void Write(std::string const& path, std::string const& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry of a configuration file: section and key (lower case) to value.
// The file's order of entries is not part of its content.
std::map<std::string, std::string> Entries(std::string const& ini)
{
    std::map<std::string, std::string> entries;
    std::istringstream in(ini);
    std::string line, section;
    auto lower = [](std::string text) {
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            section = lower(line);
        else if (std::size_t eq = line.find('='); eq != std::string::npos) {
            // Blanks before a value are not part of it (the reader skips them).
            std::size_t const value = line.find_first_not_of(' ', eq + 1);
            entries[section + lower(line.substr(0, eq))] = value == std::string::npos ? "" : line.substr(value);
        }
    }
    return entries;
}

// The value of a key (any case) of the [Main] section, or "<none>". Read line by
// line: a regular expression over a long section recurses past the stack.
std::string MainKey(std::string const& ini, std::string const& key)
{
    auto lower = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::istringstream in(ini);
    std::string line;
    bool inMain = false;
    std::string const wanted = lower(key) + "=";
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            inMain = lower(line) == "[main]";
        else if (inMain && lower(line.substr(0, wanted.size())) == wanted)
            return line.substr(wanted.size());
    }
    return "<none>";
}

// The same text with the [Main] key set to value (added when missing).
std::string SetMainKey(std::string ini, std::string const& key, std::string const& value)
{
    std::regex const entry("(\n|^)(" + key + ")=[^\n]*", std::regex::icase);
    if (std::regex_search(ini, entry))
        return std::regex_replace(ini, entry, "$1$2=" + value, std::regex_constants::format_first_only);
    std::regex const section(R"((^|\n)\[Main\]\n)", std::regex::icase);
    return std::regex_replace(ini, section, "$1[Main]\n" + key + "=" + value + "\n",
                              std::regex_constants::format_first_only);
}

TEST(Program, FirstStartMakesTheTreeAndShutDownWritesThePreferences)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    std::string const root = home / "velmora";
    std::string const config = root + "/default/config.ini";

    // First start: the tree is made from the model, the preferences written at the end.
    ASSERT_EQ(RunAndQuit(home.Path()), 0);
    EXPECT_FALSE(Read(root + "/system.ini").empty());
    EXPECT_TRUE(std::ifstream(root + "/default/system.ini").good());
    std::string const first = Read(config);
    EXPECT_EQ(MainKey(first, "SaveConfig"), "1");
    EXPECT_EQ(MainKey(first, "APen"), "0 0 0");

    // With SaveConfig 0 nothing is written but that key: a value the program
    // would have put right stays as it is on disk.
    std::string const unsaved = SetMainKey(SetMainKey(first, "SaveConfig", "0"), "APen", "300 20 30");
    Write(config, unsaved);
    ASSERT_EQ(RunAndQuit(home.Path()), 0);
    EXPECT_EQ(Entries(Read(config)), Entries(unsaved));

    // With SaveConfig 1 again the value is read at start and written back at the end.
    Write(config, SetMainKey(unsaved, "SaveConfig", "1"));
    ASSERT_EQ(RunAndQuit(home.Path()), 0);
    std::string const third = Read(config);
    EXPECT_EQ(MainKey(third, "APen"), "255 20 30");
    EXPECT_EQ(MainKey(third, "SaveConfig"), "1");
}

// The value of a key of a section (names in any case), or "<none>".
std::string Key(std::string const& ini, std::string const& section, std::string const& key)
{
    auto const entries = Entries(ini);
    std::string name = "[" + section + "]" + key;
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    auto const it = entries.find(name);
    return it == entries.end() ? "<none>" : it->second;
}

TEST(Program, WithoutAStartFileTheConfiguredPageIsTaken)
{
    // [Main] "LockPageSize" makes shut-down write the current project's own
    // page back into [Config] ("%.3f" for the rates), so the page that start-up
    // made can be read after the run.
    TempFolder home;
    std::string const folder = home / "velmora/default";
    std::filesystem::create_directories(folder);
    std::string const config = folder + "/config.ini";
    Write(config, "[Main]\nSaveConfig=1\nLockPageSize=On\n");
    ASSERT_EQ(RunAndQuit(home.Path()), 0);
    std::string ini = Read(config);
    EXPECT_EQ(Key(ini, "Config", "PageWidth"), "640") << ini;
    EXPECT_EQ(Key(ini, "Config", "PageHeight"), "480");
    EXPECT_EQ(Key(ini, "Config", "FrameRate"), "30.000");
    EXPECT_EQ(Key(ini, "Config", "Ratio"), "1.000");
    EXPECT_EQ(Key(ini, "Main", "SaveConfig"), "1");

    // A hand-edited page is held to its ranges before it is made: a side of 0
    // is refused (the default page is made), a rate in the one range is kept.
    Write(config, "[Main]\nSaveConfig=1\nLockPageSize=On\n[Config]\nPageWidth=0\nPageHeight=7\n"
                  "FrameRate=500\nRatio=0.1\nStartFrame=-20\n");
    ASSERT_EQ(RunAndQuit(home.Path()), 0);
    ini = Read(config);
    EXPECT_EQ(Key(ini, "Config", "PageWidth"), "640") << ini;
    EXPECT_EQ(Key(ini, "Config", "PageHeight"), "480");
    EXPECT_EQ(Key(ini, "Config", "FrameRate"), "500.000");
    EXPECT_EQ(Key(ini, "Config", "Ratio"), "0.450");
    EXPECT_EQ(Key(ini, "Config", "StartFrame"), "0");
}

TEST(Program, TheEffectPanelKeepsItsSizeAndStateAcrossARun)
{
    // Read at start-up (a height below the minimum as the minimum, "on" in
    // any case opens the panel), written back at the end while it is open.
    TempFolder home;
    std::string const folder = home / "velmora/default";
    std::filesystem::create_directories(folder);
    std::string const config = folder + "/config.ini";
    Write(config, "[Main]\nSaveConfig=1\n[EffectStackGUI]\nWIN_W=420\nWIN_H=150\nDisplay=on\nSimpleEffect=1\n"
                  "PreviewSplitX=7\nPreviewSplitY=half\n");
    ASSERT_EQ(RunAndQuit(home.Path()), 0);
    std::string const ini = Read(config);
    EXPECT_EQ(Key(ini, "EffectStackGUI", "WIN_W"), "420") << ini;
    EXPECT_EQ(Key(ini, "EffectStackGUI", "WIN_H"), "200");
    EXPECT_EQ(Key(ini, "EffectStackGUI", "Display"), "ON");
    EXPECT_EQ(Key(ini, "EffectStackGUI", "SimpleEffect"), "1");
    // Split fractions are held to the image, a text that is no number is the middle.
    EXPECT_EQ(Key(ini, "EffectStackGUI", "PreviewSplitX"), "1.000000");
    EXPECT_EQ(Key(ini, "EffectStackGUI", "PreviewSplitY"), "0.500000");
}

// The brush and the drawing shape in use at the end come back at the next start:
// read at start-up, in use through the run and written back at the end (the
// values as a person writes them by hand, so that the ones written back were
// taken from the tools in use).
TEST(Program, TheToolInUseComesBackAtTheNextStart)
{
    TempFolder home;
    std::string const folder = home / "velmora/default";
    std::filesystem::create_directories(folder);
    std::string const config = folder + "/config.ini";
    Write(config, "[Main]\nSaveConfig=1\n[tools]\ncurrent=06\n[MainPanel]\nShape=-034\n");
    ASSERT_EQ(RunAndQuit(home.Path()), 0);
    std::string const ini = Read(config);
    EXPECT_EQ(Key(ini, "tools", "current"), "6") << ini;
    EXPECT_EQ(Key(ini, "MainPanel", "Shape"), "-34");
}

} // namespace

using nHeadlessRun::Count;

// Files named on the command line that cannot be opened: each reported once, a
// missing one too.
TEST(Program, StartFilesThatCannotOpenAreReportedOnce)
{
    TempFolder home;
    std::string const damaged = home / "notes.vlm";
    Write(damaged, "not a project");
    std::string const missing = home / "missing.png";
    std::string const errors = home / "errors.txt";
    ASSERT_EQ(RunAndQuit(home.Path(), {damaged, missing}, errors, missing), 0);
    std::string const said = Read(errors);
    EXPECT_EQ(Count(said, "This file is of no known or readable kind."), 1u) << said;
    EXPECT_EQ(Count(said, "This file does not exist:"), 1u) << said;
    EXPECT_EQ(Count(said, missing), 1u) << said;
}

// Names on the command line that are no regular file, or a file the program may
// not read: each is reported once with what it is, never as missing.
TEST(Program, StartFilesThatAreNoRegularFileSayWhatTheyAre)
{
    TempFolder home;
    std::string const folder = home / "folder";
    std::string const fifo = home / "fifo";
    std::string const device = home / "device";
    std::string const secret = home / "secret.png";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Without the right to make a device, a link to the null device.
    ASSERT_TRUE(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ||
                ::symlink("/dev/null", device.c_str()) == 0);
    Write(secret, "P6\n1 1\n255\nabc");
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
    std::string const errors = home / "errors.txt";
    gHoldModeBits = true;
    int const status = RunAndQuit(home.Path(), {folder, fifo, device, secret}, errors, secret);
    gHoldModeBits = false;
    if (status == 124)
        GTEST_SKIP() << "this process reads files whatever their access bits";
    ASSERT_EQ(status, 0);
    std::string const said = Read(errors);
    EXPECT_EQ(Count(said, "This is a folder, not a regular file:\n" + folder + "\n"), 1u) << said;
    EXPECT_EQ(Count(said, "This is a FIFO (a named pipe), not a regular file:\n" + fifo + "\n"), 1u) << said;
    EXPECT_EQ(Count(said, "This is a device, not a regular file:\n" + device + "\n"), 1u) << said;
    EXPECT_EQ(Count(said, "This file may not be read (permission denied):\n" + secret + "\n"), 1u) << said;
    EXPECT_EQ(Count(said, "This file does not exist:"), 0u) << said;
}

// A configuration with a line the program cannot hold: the lines after it are
// read, the user hears of it once, and the file is not written over at the end.
TEST(Program, ADamagedConfigurationIsReadPastItsBadLineAndKept)
{
    TempFolder home;
    std::string const folder = home / "velmora/default";
    std::filesystem::create_directories(folder);
    std::string const config = folder + "/config.ini";
    std::string const text = "[Main]\nSaveConfig=1\nLockPageSize=On\n[Bad]\nx=" + std::string(70000, 'y') +
                             "\n[Config]\nPageWidth=320\nPageHeight=200\n[After]\nmine=precious\n";
    Write(config, text);
    std::string const errors = home / "errors.txt";
    ASSERT_EQ(RunAndQuit(home.Path(), {}, errors), 0);
    std::string const said = Read(errors);
    EXPECT_EQ(Count(said, "cannot be read. They are skipped"), 1u) << said;
    EXPECT_EQ(Count(said, config), 1u) << said;
    EXPECT_EQ(Read(config), text);
}
