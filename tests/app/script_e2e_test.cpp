// The built program, started headless with a "startup.qrv" in its current
// configuration: the script runs through the script plug-in, its host commands
// come back through the parser, and the program ends as the script or the
// system asks.
#include "tests/app/headlessrun.h"
#include "tests/core/tempfolder.h"
#include "tests/support/sanitizerslowdown.h"
#include "tests/support/strictutf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace nHeadlessRun;

// Starts the program on the configuration home with stderr into a file, in the
// working folder when one is named. When `until` is given, SIGTERM is sent as
// soon as stderr holds that text.
Finished RunProgram(TempFolder const& home, std::string const& until = "", std::string const& workingFolder = "")
{
    return RunHeadless(home, until, 30, workingFolder);
}

// The lines of a text.
std::vector<std::string> Lines(std::string const& text)
{
    // A final line without a newline still counts, a closing newline adds no empty line, and an
    // empty text gives an empty list.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares whole lines, so "read 1" does not match "read 10", and an expected line must carry the
// trailing spaces that print leaves, as in "made ".
bool Has(std::vector<std::string> const& lines, std::string const& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// One script covers the language (loops, functions, parse) and the way to the host commands and
// back. Its output is checked on stderr, and what it stored is checked in config.ini after the
// program has ended.
TEST(ScriptProgram, StartUpScriptRunsItsCommandsAndQuits)
{
    // Stops here when the program is absent or not executable, which would otherwise show up only
    // as a confusing failure of the run.
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    // The configuration is made with an empty script because the real one has to name a file in
    // the folder this call returns; startup.qrv is written over below.
    std::string const folder = Configuration(home, "");
    // The nested script finds its arguments in result: called with "from outside", it prints
    // "nested got from outside" and stores the same words under Nested.
    std::ofstream(folder + "/nested.qrv") << "print 'nested got' result\n"
                                             "vl_writeuserstring ScriptTest Nested result\n";
    // The single quotes belong to the script language, and the double quotes inside them reach the
    // command, where they keep "Script Test" or a path together as one argument. twice() is called
    // well before the line that defines it, and the line after vl_quit is there to show that the
    // script still runs to its end.
    std::ofstream(folder + "/startup.qrv")
        << "// the program's own start-up script\n"
           "total = 0\n"
           "for i = 1 to 10\n"
           "  total = total + i\n"
           "end\n"
           "print 'sum' total\n"
           "print 'twice' twice(21)\n"
           "parse 'alpha beta gamma' a b c\n"
           "print 'parsed' c b a\n"
           "vl_writeuserstring ScriptTest Sum total\n"
           "vl_writeuserstring '\"Script Test\"' Greeting '\"hello world\"'\n"
           "vl_readuserstring ScriptTest Sum\n"
           "print 'read back' result\n"
           "vl_plugin quorvel cmd '\"" + folder + "/nested.qrv\"' from outside\n"
           "print 'nested answered' result\n"
           "vl_nosuch 1 2\n"
           "print '[' result ']'\n"
           "vl_quit\n"
           "print 'after quit'\n"
           "function twice(n)\n"
           "return n*2\n"
           "end\n";
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> const lines = Lines(f.err);
    // The sum of 1 to 10 is 55. The unknown command vl_nosuch leaves result empty, and print puts
    // a space on either side of it, hence the two spaces in "[  ]".
    for (char const* line : {"sum 55", "twice 42", "parsed gamma beta alpha", "read back 55",
                             "nested got from outside", "nested answered 1", "[  ]", "after quit"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
    std::string const config = Read(folder + "/config.ini");
    // The script wrote the key as Sum; the file holds it in lower case.
    EXPECT_NE(config.find("sum=55"), std::string::npos) << config;
    EXPECT_NE(config.find("nested=from outside"), std::string::npos) << config;
    // Header and key are searched as one text, which shows that the section name with a space
    // arrived whole and that the key stands directly under it.
    EXPECT_NE(config.find("[Script Test]\ngreeting=hello world"), std::string::npos) << config;
}

// User strings go through the configuration file the program writes at its
// end and come back whole at the next start: a tab, a carriage return and all
// 1024 bytes of the longest value. The file is strict UTF-8 that shows its
// escapes, and one an older version wrote (its escapes in the surrogate
// pattern) reads as before and is written anew in the new form.
TEST(ScriptProgram, UserStringsComeBackWholeThroughTheConfigurationFile)
{
    TempFolder home;
    std::string const longValue(1024, 'v');
    std::string const folder = Configuration(home, "vl_writeuserstring Kept Mine 'pre\rcious\tdone'\n"
                                                   "vl_writeuserstring Kept Long " + longValue + "\n"
                                                   "vl_quit\n");
    Finished f = RunProgram(home);
    ASSERT_EQ(f.status, 0) << f.err;
    std::string config = Read(folder + "/config.ini");
    EXPECT_TRUE(StrictUtf8(config));
    // The carriage return is written as a visible escape while the tab stays a plain byte, since
    // only the former could be taken for the end of a line.
    EXPECT_NE(config.find("\nmine=pre\\u{D}cious\tdone\n"), std::string::npos) << config;
    EXPECT_NE(config.find("\nlong=" + longValue + "\n"), std::string::npos);
    // The value of mat_0 begins with a space, which the file writes as an escape so that it is not
    // lost as padding. That gives the test an escape to turn into the older form below.
    std::string::size_type const matrix = config.find("\nmat_0=\\u{20}0 0 0");
    // Has to stop the test: with npos, matrix + 7 would wrap round to 6 and the replacement would
    // overwrite the start of the file. When found, 7 skips the newline and "mat_0=", and 6 is the
    // length of the escape. The three bytes put there are the UTF-8 pattern of the surrogate D820,
    // whose low byte 20 is the space.
    ASSERT_NE(matrix, std::string::npos) << config;

    // The same file as an older version wrote it, and a key of its own.
    config.replace(matrix + 7, 6, "\xED\xA0\xA0");
    // Inserting one past the newline found puts the old key on a line of its own just before mine,
    // and so in the same section.
    std::string::size_type const mine = config.find("\nmine=");
    config.insert(mine + 1, "old=\xED\xA0\xA0lead\n");
    std::ofstream(folder + "/config.ini", std::ios::binary | std::ios::trunc) << config;
    // Mine is read and stored again as Back, so its control characters are compared in the file
    // and not on stderr. For the other two the length is enough: "old" must have 5 characters, the
    // decoded space and the four letters of "lead".
    std::ofstream(folder + "/startup.qrv", std::ios::trunc) << "vl_readuserstring Kept Mine\n"
                                                              "vl_writeuserstring Kept Back result\n"
                                                              "vl_readuserstring Kept Long\n"
                                                              "print 'long' len(result)\n"
                                                              "vl_readuserstring Kept Old\n"
                                                              "print 'old' len(result)\n"
                                                              "vl_quit\n";
    f = RunProgram(home);
    ASSERT_EQ(f.status, 0) << f.err;
    std::vector<std::string> const lines = Lines(f.err);
    EXPECT_TRUE(Has(lines, "long 1024")) << f.err;
    EXPECT_TRUE(Has(lines, "old 5")) << f.err;
    config = Read(folder + "/config.ini");
    EXPECT_TRUE(StrictUtf8(config));
    EXPECT_NE(config.find("\nback=pre\\u{D}cious\tdone\n"), std::string::npos) << config;
    // The key that went in with the surrogate bytes comes out with the visible escape, though no
    // command wrote to it: loading and saving alone convert it.
    EXPECT_NE(config.find("\nold=\\u{20}lead\n"), std::string::npos) << config;
    EXPECT_NE(config.find("\nmat_0=\\u{20}0 0 0"), std::string::npos);
}

// Headless nothing can come after the start-up script: the program ends with
// it, 1 after an error (named by its line, its text and the reason), else 0.
TEST(ScriptProgram, AHeadlessRunEndsWithItsStartUpScript)
{
    struct Case {
        char const* script;
        int status;
        std::vector<std::string> lines;
    } const cases[] = {
        {"x = 1\nfor i = 1 until 10\nprint i\nend\n", 1,
         {"ERROR: missing TO in a FOR line.", "LINE 2", "for i = 1 until 10"}},
        {"print 'start'\nx = 1/0\nprint 'after'\n", 1, {"start", "LINE 2", "Execution ERROR.", "x = 1/0"}},
        {"print 'done'\n", 0, {"done"}},
    };
    for (Case const& c : cases) {
        TempFolder home;
        std::string const folder = Configuration(home, c.script);
        Finished const f = RunProgram(home);
        EXPECT_EQ(f.status, c.status) << c.script << f.err;
        std::vector<std::string> const lines = Lines(f.err);
        for (std::string const& line : c.lines)
            EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
        // Only the second script contains this word, behind the line that fails, so finding it
        // would mean the script went on after the error.
        EXPECT_FALSE(Has(lines, "after")) << f.err;
        // It ended as Quit ends it: the preferences were written.
        EXPECT_NE(Read(folder + "/config.ini").find("[Main]"), std::string::npos) << c.script;
    }
}

// A start-up script name that stands for something that cannot be read (a
// dangling or looping symbolic link, a FIFO) is a script that cannot be read, not
// a missing one: a headless run says so and ends at once with status 1.
TEST(ScriptProgram, AStartUpScriptThatCannotBeReadEndsAHeadlessRunWithStatusOne)
{
    // Each kind has the name present in its folder while nothing can be read through it: a link to
    // nowhere, a link to itself, and a pipe without a writer, whose plain opening for reading
    // would block.
    for (char const* kind : {"dangling link", "looping link", "FIFO"}) {
        TempFolder home;
        std::string const folder = Configuration(home, "");
        std::string const script = folder + "/startup.qrv";
        // Configuration has already made a regular file of this name, and symlink and mkfifo both
        // fail when the name exists.
        std::filesystem::remove(script);
        std::string const what = kind;
        // The folder "nowhere" is never made, so the link's target does not exist.
        if (what == "dangling link")
            ASSERT_EQ(::symlink((home / "nowhere/startup.qrv").c_str(), script.c_str()), 0);
        else if (what == "looping link")
            ASSERT_EQ(::symlink(script.c_str(), script.c_str()), 0);
        else
            ASSERT_EQ(::mkfifo(script.c_str(), 0644), 0);
        // A program that waited on the name would be killed at the run's deadline.
        Finished const f = RunProgram(home);
        EXPECT_EQ(f.status, 1) << kind << "\n" << f.err;
        // The message has to name the script's own path, not the target of the link.
        EXPECT_TRUE(Has(Lines(f.err), "ERROR: cannot read file. : " + script)) << kind << "\n" << f.err;
        // It ended as Quit ends it: the preferences were written.
        EXPECT_NE(Read(folder + "/config.ini").find("[Main]"), std::string::npos) << kind;
    }
}

// The program's working folder stays the one it was started in: relative names
// of a script are taken from there.
TEST(ScriptProgram, RelativeNamesResolveFromTheStartingFolder)
{
    TempFolder home;
    std::string const work = home / "work";
    std::filesystem::create_directories(work);
    // All names are relative, so where the files land shows which folder the program works in. The
    // image and the project take separate saving paths and are both checked.
    Configuration(home, "vl_projectnew 'rel' 8 6\n"
                        "vl_savemode 'bmp'\n"
                        "vl_saveimage 'rel.bmp'\n"
                        "vl_saveproject 'rel.vlm'\n"
                        "vl_quit\n");
    // The empty second argument means that no signal is sent; the script ends the run itself.
    Finished const f = RunProgram(home, "", work);
    EXPECT_EQ(f.status, 0) << f.err;
    // substr from 0 is valid on an empty string too, so an absent file gives a failed comparison
    // and not an exception.
    EXPECT_EQ(Read(work + "/rel.bmp").substr(0, 2), "BM") << f.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(work + "/rel.vlm")) << f.err;
    // The build's Resources folder must not have received the files. This folder outlives the
    // test, unlike the temporary one, so a stray file would spoil later runs as well.
    for (char const* name : {"/rel.bmp", "/rel.vlm"}) {
        std::string const resourced = std::string(VELMORA_BUILD_DIR "/Resources") + name;
        EXPECT_FALSE(std::filesystem::exists(resourced)) << resourced;
        std::filesystem::remove(resourced); // left by a program that still writes there
    }
}

// The loop never ends by itself, so a run that ends at all was ended by the signal. The word is
// printed before the loop so that the signal is sent only once the script is running.
TEST(ScriptProgram, SIGTERMBreaksALoopingScript)
{
    TempFolder home;
    Configuration(home, "print 'looping'\nwhile 1\nx = 1\nend\n");
    Finished const f = RunProgram(home, "looping");
    // A break by signal counts as a normal end with status 0, unlike an error in the script, which
    // gives 1.
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(Has(Lines(f.err), "User break.")) << f.err;
}

TEST(ScriptProgram, SIGTERMStopsASlowStackApplyAtOnce)
{
    // A spin blur of 90 degrees about a corner of a 1600 x 1600 image takes
    // far longer than the test waits.
    TempFolder home;
    // Filter_00 names the section that describes the first filter; there ClassAUID picks its kind
    // and the Param lines give its values.
    std::string const stack = home / "slow.stk";
    std::ofstream(stack) << "[Stack]\nCount=1\nFilter_00=11111111-2222-3333-4444-555555555555\n"
                            "[11111111-2222-3333-4444-555555555555]\n"
                            "ClassAUID=32a0a200-bc40-11d7-9d4b-00105aafaaab\n"
                            "Param_0__value=0 0\nParam_1__value=200\n";
    // "applying" is printed directly before vl_stackapply, so the signal arrives as the filter
    // starts or while it works. Printing it any earlier could stop the script before the slow part
    // was reached.
    Configuration(home, "vl_projectnew 'slow' 1600 1600\n"
                        "vl_stackload '" + stack + "'\n"
                        "print 'applying'\n"
                        "vl_stackapply\n"
                        "print 'applied'\n"
                        "vl_quit\n");
    Finished const f = RunProgram(home, "applying");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_GE(f.afterSignal, 0.0) << f.err;
    // The limit is on processor time used after the signal, so a busy machine does not fail the
    // test, and it is scaled for builds that run slower under a sanitizer.
    EXPECT_LT(f.cpuAfterSignal, 2.0 * kSanitizerSlowdown) << f.err;
}

TEST(ScriptProgram, SIGTERMStopsASequenceExportBetweenFrames)
{
    // 120 frames of 1000 x 1000 written as numbered PNG files: the export stops
    // at the frame after the signal, not at the last one.
    TempFolder home;
    std::string const out = home / "out";
    std::filesystem::create_directories(out);
    // The new layer starts with one image and the loop runs for i = 1 to 119, inserting one each
    // time, which makes the 120 frames. They are all in place before "exporting" is printed, so
    // the signal falls in the export and not in the preparation.
    Configuration(home, "vl_projectnew 'long' 1000 1000\n"
                        "vl_layeranim\n"
                        "i = 1\n"
                        "while i < 120\n"
                        "vl_layerinsertimage 1\n"
                        "i = i + 1\n"
                        "end\n"
                        "vl_savemode 'png'\n"
                        "print 'exporting'\n"
                        "vl_savesequence '" + out + "/frame0000.png'\n"
                        "print 'exported'\n"
                        "vl_quit\n");
    Finished const f = RunProgram(home, "exporting");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_GE(f.afterSignal, 0.0) << f.err;
    EXPECT_LT(f.cpuAfterSignal, 2.0 * kSanitizerSlowdown) << f.err;
    // The empty braces become a default directory_iterator, which is the end of any listing, so
    // this counts the entries of the folder.
    auto const written = std::distance(std::filesystem::directory_iterator(out), {});
    // The bound is loose on purpose: some frames may be finished before the signal takes effect,
    // but a full export would leave 120 files.
    EXPECT_LT(written, 100) << f.err;
}

// Two runs share one folder. The first draws a dot and saves the page, and the file's bytes are
// checked here; the second loads that file into a new project and reads the pixels back.
TEST(ScriptProgram, AScriptMakesAProjectSavesItsPageAndLoadsItBack)
{
    TempFolder home;
    std::string const out = home / "out.bmp";
    // result holds the answer of the latest command, so each value is printed before the next
    // command replaces it.
    Configuration(home, "vl_projectnew 'e2e' 64 48\n"
                        "vl_layercreate 'ink'\n"
                        "vl_layerinfo 0\n"
                        "print 'layer' result\n"
                        "vl_writepixel 10 20 255 0 0 255\n"
                        "vl_getpixellayer 10 20\n"
                        "print 'dot' result\n"
                        "vl_savemode 'bmp'\n"
                        "print 'mode' result\n"
                        "vl_saveimage '" + out + "'\n"
                        "print 'save [' result ']'\n"
                        "vl_quit\n");
    Finished f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> lines = Lines(f.err);
    for (char const* line : {"dot 255 0 0 255", "mode deep", "save [  ]"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
    // Only part of the layer's description is looked for, the quoted name and its kind, so the
    // rest of that line may change freely.
    EXPECT_NE(f.err.find("\"ink\" Image"), std::string::npos) << f.err;
    std::string const bmp = Read(out);
    // A header of 54 bytes and 48 rows of 64 x 3 = 192 bytes make 9270; 192 is a multiple of 4, so
    // the rows need no padding. The test must stop on another size, because the reads below index
    // into the data.
    ASSERT_EQ(bmp.size(), 9270u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Byte 28 of a BMP file is the low byte of its bits per pixel.
    EXPECT_EQ(int(static_cast<unsigned char>(bmp[28])), 24);
    // Rows are stored from the bottom up, so y = 20 of 48 is stored row 27, and the dot lies at 54
    // + 27 x 192 + 10 x 3 = 5268. Its bytes are in the order blue, green, red. The length 3 is
    // given because the literal begins with a zero byte, which would otherwise end it.
    EXPECT_EQ(bmp.substr(5268, 3), std::string("\0\0\xff", 3));

    // Replaces the start-up script in the same folder; the picture saved by the first run is still
    // there to be loaded.
    Configuration(home, "vl_projectnew 'again' 64 48\n"
                        "vl_loadimage '" + out + "'\n"
                        "vl_getpixellayer 10 20\n"
                        "print 'dot' result\n"
                        "vl_getpixellayer 0 0\n"
                        "print 'corner' result\n"
                        "vl_quit\n");
    f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    lines = Lines(f.err);
    // A BMP keeps no alpha: the page's transparent corner is saved as the canvas
    // shows it, over the project's white background.
    for (char const* line : {"dot 255 0 0 255", "corner 255 255 255 255"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
}

// A load that fails, whatever the reason, leaves the page and its undo steps as
// they were; a load that succeeds still clears what a smaller image leaves.
TEST(ScriptProgram, AFailedImageLoadLeavesThePageAndItsUndo)
{
    TempFolder home;
    std::string const png = Read(VELMORA_TEST_DATA "/fuzz/png/gradient");
    // Makes sure that cutting at 60 bytes below really shortens the file.
    ASSERT_GT(png.size(), 60u);
    home.WriteFile("good.png", png);
    // The signature and the IHDR chunk of a PNG take 8 + 25 = 33 bytes, so this piece still tells
    // the picture's size and breaks off only after that.
    home.WriteFile("cut.png", png.substr(0, 60));
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(112);
    std::string noise(50, '\0');
    for (char& c : noise)
        c = char(random() & 0xff);
    noise[0] = 'x'; // not a PNG signature, whatever the generator gives
    home.WriteFile("noise.png", noise);
    // The two links point at each other, so following either one never reaches a file.
    ASSERT_EQ(::symlink((home / "loop2.png").c_str(), (home / "loop1.png").c_str()), 0);
    ASSERT_EQ(::symlink((home / "loop1.png").c_str(), (home / "loop2.png").c_str()), 0);
    std::filesystem::create_directory(home / "folder.png");
    // Nothing ever writes to this pipe; a load that opened it in the ordinary way would wait until
    // the run was killed.
    ASSERT_EQ(::mkfifo((home / "fifo.png").c_str(), 0600), 0);
    struct Case {
        char const* label;
        std::string path;
    } const cases[] = {
        {"missing", home / "no such.png"},  {"loop", home / "loop1.png"},     {"noise", home / "noise.png"},
        {"truncated", home / "cut.png"},    {"folder", home / "folder.png"}, {"fifo", home / "fifo.png"},
    };
    // Red, then blue, each an undo step; each failed load after the blue dot is
    // drawn again, then the undo.
    std::string script = "vl_projectnew 'w' 640 480\n"
                         "vl_writepixel 10 20 255 0 0 255\n"
                         "vl_updateundo\n"
                         "vl_writepixel 10 20 0 0 255 255\n"
                         "vl_updateundo\n";
    // The label printed with each answer ties it to its case. The load's result is printed before
    // vl_getpixellayer replaces it, and the pixel must still be blue after the failure.
    for (Case const& c : cases)
        script += "vl_writepixel 10 20 0 0 255 255\n"
                  "vl_loadimage '" + c.path + "'\n"
                  "print '" + std::string(c.label) + " [' result ']'\n"
                  "vl_getpixellayer 10 20\n"
                  "print '" + std::string(c.label) + "' result\n";
    // One undo after six failed loads must reach red; a load that had added a step of its own
    // would bring back something else. The good picture comes last because it changes the page: it
    // is 16 x 8, so (3, 2) lies inside it and (10, 20) below it.
    script += "vl_undo\n"
              "vl_getpixellayer 10 20\n"
              "print 'undo' result\n"
              "vl_loadimage '" + (home / "good.png") + "'\n"
              "vl_getpixellayer 10 20\n"
              "print 'good' result\n"
              "vl_getpixellayer 3 2\n"
              "print 'image' result\n"
              "vl_quit\n";
    Configuration(home, script);
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> const lines = Lines(f.err);
    // Every failure gives the script the same answer, whatever was wrong with the file.
    for (Case const& c : cases) {
        EXPECT_TRUE(Has(lines, std::string(c.label) + " [ ERROR -1 ]")) << c.label << "\n" << f.err;
        EXPECT_TRUE(Has(lines, std::string(c.label) + " 0 0 255 255")) << c.label << "\n" << f.err;
    }
    // The undo goes back over the blue dot to the red one, as with no load at all.
    EXPECT_TRUE(Has(lines, "undo 255 0 0 255")) << f.err;
    // The 16 x 8 image lands at the corner; the rest of the page is cleared.
    EXPECT_TRUE(Has(lines, "good 0 0 0 0")) << f.err;
    EXPECT_TRUE(Has(lines, "image 127 170 212 48")) << f.err;
}

// A start-up script of 8 MiB, twice the largest the interpreter reads, is
// refused with a message before it is read, and the headless run ends with
// the failure.
TEST(ScriptProgram, AStartUpScriptPastTheLargestSizeIsRefused)
{
    TempFolder home;
    std::string script;
    // Each line has 6 bytes, so 1398101 of them make 8388606, two short of 8 MiB; the 22 bytes
    // added after the loop take the script past it.
    for (std::size_t n = 0; n < (std::size_t(8) << 20) / 6; ++n)
        script += "x = 1\n";
    // If the script ran in spite of its size, this line would print "ran 1", which the test looks
    // for.
    script += "print 'ran' x\nvl_quit\n";
    std::string const folder = Configuration(home, script);
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 1) << f.err;
    // Searches the text as a whole and prints at most its first 2000 characters on failure, since
    // a script of this size could leave a very long output.
    EXPECT_EQ(f.err.find("ran 1"), std::string::npos) << f.err.substr(0, 2000);
    EXPECT_NE(f.err.find("ERROR: script too large (more than 4 MiB with its includes). : " + folder + "/startup.qrv"),
              std::string::npos)
        << f.err.substr(0, 2000);
}

// Clears the page to one colour and applies a formula to its red. The last pixel (3, 1) and the
// first (0, 0) are both read, to show that the whole page was covered.
TEST(ScriptProgram, TheColourFactoryRecoloursThePage)
{
    TempFolder home;
    Configuration(home, "vl_projectnew 'factory' 4 2\n"
                        "vl_setbpen 200 40 90\n"
                        "vl_clear 1\n"
                        "vl_getpixel 3 1\n"
                        "print 'before' result\n"
                        "vl_colorfactory '\"\" \"\" \"R = 1 - R\"'\n"
                        "vl_getpixel 3 1\n"
                        "print 'after' result\n"
                        "vl_getpixel 0 0\n"
                        "print 'corner' result\n"
                        "vl_quit\n");
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> const lines = Lines(f.err);
    // The formula works on channels from 0 to 1, so 1 - R turns red 200 into 255 - 200 = 55.
    // Green, blue and alpha stay as they were.
    for (char const* line : {"before 200 40 90 255", "after 55 40 90 255", "corner 55 40 90 255"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
}

// Saves the page, runs effects that are each neutral or undone by the next, saves again and
// compares the two files byte for byte.
TEST(ScriptProgram, EffectsThatChangeNothingSaveTheSamePage)
{
    TempFolder home;
    std::string const before = home / "before.bmp";
    std::string const after = home / "after.bmp";
    // The first kernel is 1 at its centre and 0 elsewhere. The second has 7 there, which keeps the
    // page only if the sum is divided by the total weight, 7 / 7 = 1. The pans cancel only if
    // pixels wrap round: the dot at x = 20 goes to 25 on a page 24 wide. The last flip, after the
    // second save, proves that flipping does something: x = 3 lands at 23 - 3 = 20.
    Configuration(home, "vl_projectnew 'warp' 24 16\n"
                        "vl_writepixel 3 4 255 0 0 255\n"
                        "vl_writepixel 20 10 0 128 255 255\n"
                        "vl_savemode 'bmp'\n"
                        "vl_saveimage '" + before + "'\n"
                        "vl_convolve33 0 0 0 0 1 0 0 0 0\n"
                        "vl_convolve55 0 0 0 0 0 0 0 0 0 0 0 0 7 0 0 0 0 0 0 0 0 0 0 0 0\n"
                        "vl_twirl 12 8 0 90\n"
                        "vl_speed 5 1 100\n"
                        "vl_flipimagey\n"
                        "vl_flipimagey\n"
                        "vl_panning 5 3 1\n"
                        "vl_panning -5 -3 1\n"
                        "vl_saveimage '" + after + "'\n"
                        "vl_flipimagex\n"
                        "vl_getpixel 20 4\n"
                        "print 'mirrored' result\n"
                        "vl_quit\n");
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(Has(Lines(f.err), "mirrored 255 0 0 255")) << f.err;
    std::string const saved = Read(before);
    // Stops on a file of the wrong size; without this, two empty reads would compare equal below
    // and the test would pass on nothing.
    ASSERT_EQ(saved.size(), 54u + 24u * 3u * 16u);
    EXPECT_EQ(Read(after), saved);
}

// The first run applies a stack from a file and then stores it under a name; the second run, on
// the same configuration, has to find it by that name.
TEST(ScriptProgram, AStackFileInvertsThePageAndAStoredStackIsFoundInTheNextRun)
{
    TempFolder home;
    std::string const stack = home / "negative.stk";
    std::ofstream(stack) << "[Stack]\nCount=1\nFilter_00=0f0f0f0f-0000-4000-8000-0000000000aa\n"
                            "[0f0f0f0f-0000-4000-8000-0000000000aa]\n"
                            "ClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n";
    // Inverting takes 10 20 30 to 245 235 225 and leaves alpha at 255. The name is looked up once
    // before it is stored and must give 0, so that the 1 of the second run can only come from the
    // saving.
    Configuration(home, "vl_projectnew 'stack' 8 6\n"
                        "vl_writepixel 2 3 10 20 30 255\n"
                        "vl_stackload '" + stack + "'\n"
                        "vl_stackapply\n"
                        "vl_getpixellayer 2 3\n"
                        "print 'inverted' result\n"
                        "vl_stackloadbin 'Turn Over'\n"
                        "print 'before' result\n"
                        "vl_stacksavebin 'Turn Over'\n"
                        "vl_quit\n");
    Finished f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> lines = Lines(f.err);
    for (char const* line : {"inverted 245 235 225 255", "before 0"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;

    // Written with other capitals than when it was stored: the lookup does not depend on case.
    Configuration(home, "vl_stackloadbin 'TURN over'\n"
                        "print 'found' result\n"
                        "vl_quit\n");
    f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(Has(Lines(f.err), "found 1")) << f.err;
}

TEST(ScriptProgram, TheUserScriptListComesBackWithTheModesOfItsHeaders)
{
    TempFolder home;
    std::string const folder = Configuration(home, "vl_quit\n");
    // The three scripts differ in their header: one in the first line, none at all, and one in the
    // second line with other capitals and no space after the slashes.
    std::ofstream(folder + "/box.qrv") << "#param rect\nprint result\n";
    std::ofstream(folder + "/plain.qrv") << "print result\n";
    std::ofstream(folder + "/ring.qrv") << "// a ring\n//PARAM Circle\nprint result\n";
    // Written after Configuration so that this list is what the program starts with. The stored
    // fonc2=0 contradicts the header of ring.qrv, and the header has to win.
    std::ofstream(folder + "/config.ini") << "[Commands]\n"
                                             "cmd0=" + folder + "/box.qrv\n"
                                             "cmd1=" + folder + "/plain.qrv\n"
                                             "cmd2=" + folder + "/ring.qrv 3 4\n"
                                             "fonc2=0\n";
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::string const config = Read(folder + "/config.ini");
    std::size_t const at = config.find("[Commands]\n");
    ASSERT_NE(at, std::string::npos) << config;
    std::vector<std::string> section;
    // Skips the 11 characters of the header with its newline and collects lines up to the first
    // blank one, which ends the section.
    for (std::string const& line : Lines(config.substr(at + 11))) {
        if (line.empty())
            break;
        section.push_back(line);
    }
    // Sorted so that the test does not depend on the order in which the keys are written.
    std::sort(section.begin(), section.end());
    // The script without a header is dropped and ring.qrv moves up from 2 to 1, keeping its
    // arguments 3 4. The modes come from the headers: 4 for rect, 5 for circle.
    EXPECT_EQ(section, (std::vector<std::string>{"cmd0=" + folder + "/box.qrv", "cmd1=" + folder + "/ring.qrv 3 4",
                                                 "fonc0=4", "fonc1=5"}))
        << config;
}

TEST(ScriptProgram, DevicesAndTheRecorderWithoutVideoHardware)
{
    TempFolder home;
    std::string const movie = home / "a.mov";
    // Without hardware the grab only reports that there is no device, and the script goes on. The
    // recorder is given a .mov name, but the file asked about afterwards is a.dip beside it.
    std::string const folder = Configuration(home, "vl_grab 'new'\n"
                                                   "vl_videodevice 1 1 0 2 1 70\n"
                                                   "vl_projectnew 'rec' 32 24\n"
                                                   "vl_recorder 'start' '" + movie + "' 'display'\n"
                                                   "vl_writepixel 1 1 255 0 0 255\n"
                                                   "vl_writepixel 2 2 0 255 0 255\n"
                                                   "vl_recorder 'stop'\n"
                                                   "vl_fileinfo '" + (home / "a.dip") + "'\n"
                                                   "print 'info' result\n"
                                                   "vl_quit\n");
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.err.find("No video input device"), std::string::npos) << f.err;
    // The recording has the size of the 32 x 24 project. The trailing space keeps 24 from matching
    // a longer number.
    EXPECT_NE(f.err.find("info 32 24 "), std::string::npos) << f.err;
    EXPECT_FALSE(std::filesystem::exists(movie));
    std::string const config = Read(folder + "/config.ini");
    // The device settings are stored although no device exists to use them.
    for (char const* line : {"videodevnum=1\n", "videodevinput=0\n", "videodevmode=2\n", "videodevoverlay=1\n"})
        EXPECT_NE(config.find(line), std::string::npos) << line << config;
}

TEST(ScriptProgram, APlugInRunsOverTheSelectedFrames)
{
    TempFolder home;
    std::string const plugins = home / "plug-ins";
    std::filesystem::create_directories(plugins);
    // A bundle is a folder, so it has to be copied with all its contents.
    std::filesystem::copy(VELMORA_BUILD_DIR "/testplugins/Blur.bundle", plugins + "/Blur.bundle",
                          std::filesystem::copy_options::recursive);
    // One image and three inserted ones make four frames. Selecting from 0 to 4 gives the answer
    // 4, and the plug-in then answers with the number of frames it ran on.
    std::string const folder = Configuration(home, "vl_projectnew 'run' 16 8\n"
                                                   "vl_layeranim\n"
                                                   "vl_layerinsertimage 1\n"
                                                   "vl_layerinsertimage 1\n"
                                                   "vl_layerinsertimage 1\n"
                                                   "vl_layerselect 0 4\n"
                                                   "print 'selected' result\n"
                                                   "vl_plugin Blur cmd run\n"
                                                   "print 'ran' result\n"
                                                   "vl_quit\n");
    // The folder of plug-ins is read from the preferences, so it must be in config.ini before the
    // program starts.
    std::ofstream(folder + "/config.ini") << "[Main]\nPluginsDir=" << plugins << "\n";
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> const lines = Lines(f.err);
    // Each of the four frames is given its start and its share of the whole: frame k starts at k /
    // 4 and covers 0.25. The first, at 0, and the last, at 0.75, are checked.
    for (char const* line : {"selected 4", "sequence 4", "start 0 0.25", "start 0.75 0.25", "sequence finish",
                             "ran 4"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
}

namespace {

// The value of key in section of an ini text; empty when absent.
std::string IniValue(std::string const& text, std::string const& section, std::string const& key)
{
    // Any header line switches this on or off, so a key counts only in its own section. Keys are
    // compared from the start of the line together with "=": "count" does not match "00_count=1".
    // Case matters, and the first match is returned.
    bool inside = false;
    for (std::string const& line : Lines(text)) {
        if (!line.empty() && line[0] == '[')
            inside = line == "[" + section + "]";
        else if (inside && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}

} // namespace

// Starts with two stored panels and one lying in the plug-ins folder, runs the program twice and
// checks the list, the icons and the number of panels written at the end.
TEST(CustomPanelProgram, PanelsComeBackFromARunAndPluginFolderPanelsLoadOnce)
{
    TempFolder home;
    std::string const plugins = home / "plug-ins";
    std::filesystem::create_directories(plugins + "/drop.data");
    // The panel's button names an icon that lies in drop.data, the folder beside it with the same
    // base name.
    std::ofstream(plugins + "/drop.bin") << "[ToolBox]\n_name=Dropped\n_id=0f0f0f0f-0000-4000-8000-000000000001\n"
                                            "_count=1\n0_type=1\n0_text=go\n0_file=dropped.dip\n0_count=1\n"
                                            "0_cmd0=Nop:\n";
    std::ofstream(plugins + "/drop.data/dropped.dip") << "icon";
    std::string const folder = Configuration(home, "vl_quit\n");
    std::filesystem::create_directories(folder + "/icons");
    // One icon is named by the stored panel below and two by none. Of these two, only the one with
    // a leading underscore is expected to go.
    for (char const* icon : {"_used.dip", "_free.dip", "other.dip"})
        std::ofstream(folder + "/icons/" + icon) << "x";
    // Keys begin with the two digits of the panel, and those of a button add the button's digit:
    // 000_text belongs to button 0 of panel 00.
    std::ofstream(folder + "/config.ini")
        << "[Main]\nPluginsDir=" << plugins
        << "\n[ToolBoxList]\n00_name=Open one\n00_x=40\n00_y=50\n00_w=185\n00_h=100\n00_showtext=1\n"
           "00_docking=0\n00_id=0f0f0f0f-0000-4000-8000-00000000000a\n00_hidden=0\n00_count=1\n00_open=1\n"
           "000_type=1\n000_text=Run\n000_keyboardshortcut=0f0f0f0f-0000-4000-8000-0000000000b0\n"
           "000_file=_used.dip\n000_count=1\n000_cmd0=Cmd:vl_nop\n"
           "01_name=Hidden one\n01_id=0f0f0f0f-0000-4000-8000-00000000000b\n01_hidden=1\n01_open=1\n01_count=0\n"
           "count=2\n";
    // The second run starts from the list the first one wrote, which already holds the dropped
    // panel. Adding it again would make the count 4 instead of 3.
    for (int run = 0; run < 2; ++run) {
        Finished const f = RunProgram(home);
        ASSERT_EQ(f.status, 0) << f.err;
    }
    std::string const config = Read(folder + "/config.ini");
    EXPECT_EQ(IniValue(config, "ToolBoxList", "count"), "3") << config;
    // The hidden panel was stored with 01_open=1 and comes back with 0, since a hidden panel is
    // not open. The dropped one follows the stored two as number 02 and is open.
    for (auto [key, value] : std::vector<std::pair<char const*, char const*>>{
             {"00_name", "Open one"}, {"00_open", "1"}, {"000_text", "Run"},
             {"000_keyboardshortcut", "0f0f0f0f-0000-4000-8000-0000000000b0"}, {"000_cmd0", "Cmd:vl_nop"},
             {"01_name", "Hidden one"}, {"01_hidden", "1"}, {"01_open", "0"},
             {"02_name", "Dropped"}, {"02_id", "0f0f0f0f-0000-4000-8000-000000000001"}, {"02_open", "1"}})
        EXPECT_EQ(IniValue(config, "ToolBoxList", key), value) << key << "\n" << config;
    EXPECT_TRUE(std::filesystem::exists(folder + "/icons/_used.dip"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/icons/other.dip"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/icons/_free.dip"));
    // The dropped panel's icon has been copied into the configuration, its contents unchanged.
    EXPECT_EQ(Read(folder + "/icons/dropped.dip"), "icon");
}

TEST(CustomPanelProgram, OpeningPanelsWithNoneMakesTheStoredFirstPanel)
{
    TempFolder home;
    std::string const folder = Configuration(home, "vl_magicnumber 10\nvl_quit\n");
    // The store lists its panels by number, and each id names the section that holds the panel
    // itself. No panel is listed in config.ini here, so this one is what the command has to fall
    // back on.
    std::ofstream(folder + "/toolbox.bin") << "[ToolBoxBin]\ncount=1\nauid 0=3311bbc0-bc40-11d7-9a6d-00105aafaaab\n"
                                              "name 0=Basics\n[3311bbc0-bc40-11d7-9a6d-00105aafaaab]\n_name=Basics\n"
                                              "_count=1\n0_type=4\n";
    Finished const f = RunProgram(home);
    ASSERT_EQ(f.status, 0) << f.err;
    std::string const config = Read(folder + "/config.ini");
    EXPECT_EQ(IniValue(config, "ToolBoxList", "count"), "1") << config;
    EXPECT_EQ(IniValue(config, "ToolBoxList", "00_id"), "3311bbc0-bc40-11d7-9a6d-00105aafaaab") << config;
    EXPECT_EQ(IniValue(config, "ToolBoxList", "00_name"), "Basics") << config;
    // The button's key was 0_type in the store; in the list the panel's number 00 stands before
    // it.
    EXPECT_EQ(IniValue(config, "ToolBoxList", "000_type"), "4") << config;
    EXPECT_EQ(IniValue(config, "ToolBoxList", "00_open"), "1") << config;
}

TEST(ScriptProgram, AClassicPanelOpenAtTheLastQuitOpensAgainAndIsWrittenBack)
{
    TempFolder home;
    std::string const folder = Configuration(home, "vl_quit\n");
    // Only the panel's open state and one setting are stored. The program writes the keys back in
    // lower case, which is how they are looked for below.
    std::ofstream(folder + "/config.ini") << "[Convolutions]\nDisplay=ON\nMode=1\n";
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::string const config = Read(folder + "/config.ini");
    std::size_t const section = config.find("[Convolutions]");
    ASSERT_NE(section, std::string::npos) << config;
    // Cuts out the section up to the first blank line. If none follows, the length is larger than
    // what is left and substr stops at the end of the text.
    std::string const keys = config.substr(section, config.find("\n\n", section) - section);
    EXPECT_NE(keys.find("display=ON"), std::string::npos) << keys;
    EXPECT_NE(keys.find("mode=1"), std::string::npos) << keys;
}

TEST(ScriptProgram, EffectCommandsRunOnTheCurrentImage)
{
    TempFolder home;
    // The box kernel spreads 90 over nine pixels, 90 / 9 = 10, and reaches (3, 3) but not (2, 2).
    // The blur that follows keeps full white and reaches the direct neighbour (4, 3), at distance
    // 1, but not the diagonal one at about 1.41. The second clear removes the first effect before
    // that.
    Configuration(home, "vl_projectnew 'effects' 9 9\n"
                        "vl_setbpen 0 0 0\n"
                        "vl_clear 1\n"
                        "vl_writepixel 4 4 90 90 90 255\n"
                        "vl_convolve33 1 1 1 1 1 1 1 1 1\n"
                        "vl_getpixel 3 3\n"
                        "print 'box' result\n"
                        "vl_getpixel 2 2\n"
                        "print 'outside' result\n"
                        "vl_clear 1\n"
                        "vl_writepixel 4 4 255 255 255 255\n"
                        "vl_crazyblur 4 1\n"
                        "vl_getpixel 4 3\n"
                        "print 'disc' result\n"
                        "vl_getpixel 3 3\n"
                        "print 'corner' result\n"
                        "vl_bump 30 2 1\n"
                        "print 'bump [' result ']'\n"
                        "vl_quit\n");
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> const lines = Lines(f.err);
    for (char const* line : {"box 10 10 10 255", "outside 0 0 0 255", "disc 255 255 255 255", "corner 0 0 0 255",
                             "bump [  ]"})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
    // vl_bump needs a second page. Without one it tells the user so and leaves result empty, and
    // the script goes on.
    EXPECT_NE(f.err.find("There is no spare page to mix."), std::string::npos) << f.err;
}

// A script's numbers reach the commands as the numbers they are, and a new
// project of a size no page can have says why.
TEST(ScriptProgram, NumbersReachTheCommandsWholeAndRefusedProjectsSayWhy)
{
    TempFolder home;
    // 1234567 has more digits than the six a default stream prints, so a careless conversion would
    // show as 1.23457e+06. 1e309 lies beyond the largest double, about 1.8e308, and so becomes
    // infinite.
    Configuration(home, "y = 1234567\n"
                        "vl_projectnew 'n' y 100\n"
                        "vl_projectnew 'n' -1 5\n"
                        "vl_projectnew 'n' 0 0\n"
                        "vl_projectnew 'n' 1e309 5\n"
                        "print 'made' result\n"
                        "vl_quit\n");
    Finished const f = RunProgram(home);
    EXPECT_EQ(f.status, 0) << f.err;
    std::vector<std::string> const lines = Lines(f.err);
    // Lines are compared whole, so each message must show its sizes exactly. "made " ends in a
    // space because result is empty after a refused project.
    for (char const* line : {"1234567 × 100 pixels: a side is beyond 32767 pixels, the largest the program allows.",
                             "-1 × 5 pixels: a page needs at least one pixel each way.",
                             "0 × 0 pixels: a page needs at least one pixel each way.",
                             // 1e309 is infinite: said as the script gave it to the command.
                             "inf pixels: a side is beyond 32767 pixels, the largest the program allows.",
                             "made "})
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << f.err;
}

// A script of deeply nested blocks is read in a moment, and SIGTERM during its
// reading is answered at once.
TEST(ScriptProgram, SIGTERMStopsTheReadingOfADeeplyNestedScript)
{
    TempFolder home;
    std::string const folder = Configuration(home, "");
    // Deep enough that a reader calling itself for every level would need 200000 calls at once. At
    // 5 bytes for "if 1" and 4 for "end" per level the file has about 1.8 MB, which is below the 4
    // MiB limit on scripts.
    constexpr int kLevels = 200000;
    std::string nested;
    for (int i = 0; i < kLevels; ++i)
        nested += "if 1\n";
    nested += "x = 1\n";
    for (int i = 0; i < kLevels; ++i)
        nested += "end\n";
    std::ofstream(folder + "/nested.qrv") << nested;
    // The nested file is opened by a command and is not part of the start-up script, so "reading"
    // is on stderr before the long reading begins.
    std::string const script = "print 'reading'\n"
                               "vl_plugin quorvel cmd '\"" + folder + "/nested.qrv\"'\n"
                               "print 'read' result\n"
                               "vl_quit\n";
    std::ofstream(folder + "/startup.qrv") << script;
    // The first run gets no signal and shows that the script can be read and run to its end;
    // without it, the second could pass on a script that always fails.
    Finished const read = RunProgram(home);
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_TRUE(Has(Lines(read.err), "read 1")) << read.err;
    // The first run's stderr would be taken for the second's.
    std::filesystem::remove(home / "stderr.txt");
    // Now the signal is sent as soon as "reading" appears. A stopped run ends with status 0, like
    // the other scripts broken off by SIGTERM.
    Finished const stopped = RunProgram(home, "reading");
    EXPECT_EQ(stopped.status, 0) << stopped.err;
    EXPECT_GE(stopped.afterSignal, 0.0) << stopped.err;
    EXPECT_LT(stopped.cpuAfterSignal, 2.0 * kSanitizerSlowdown) << stopped.err;
    // Stopped in its reading ("User break. : " and the script's path), or, on a
    // slow machine, at the line that would start it.
    EXPECT_FALSE(Has(Lines(stopped.err), "read 1")) << stopped.err;
}
