// Loads the program refuses say what is true of the file, run headless through
// the script commands: a movie too large for the program, an empty file or one
// of no known kind as a project, stack files that hold no stack; a picture
// opened as a project whose import panel is cancelled.
#include "tests/app/headlessrun.h"

#include <gtest/gtest.h>

#include <string>

using namespace nHeadlessRun;

TEST(LoadMessages, RefusedLoadsSayWhatIsTrueOfTheFile)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    std::string const wide = std::string(VELMORA_TEST_DATA) + "/oversize/wide16400.mkv";
    home.WriteFile("empty.vlm", "");
    home.WriteFile("notes.xyz", "nothing a reader takes\n");
    home.WriteFile("image.stk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    Configuration(home, "vl_projectnew 'p' 64 48\n"
                        "vl_loadimage '" + wide + "'\n"
                        "print 'image [' result ']'\n"
                        "vl_loadsequence '" + wide + "'\n"
                        "vl_loadproject '" + (home / "empty.vlm") + "'\n"
                        "print 'empty [' result ']'\n"
                        "vl_loadproject '" + (home / "notes.xyz") + "'\n"
                        "print 'notes [' result ']'\n"
                        "vl_stackload '" + (home / "image.stk") + "'\n"
                        "vl_stackload '" + (home / "missing.stk") + "'\n"
                        // A picture opens the import panel, which answers Cancel headless.
                        "vl_savemode 'png'\n"
                        "vl_saveimage '" + (home / "page.png") + "'\n"
                        "vl_loadproject '" + (home / "page.png") + "'\n"
                        "print 'picture [' result ']'\n"
                        "vl_quit\n");
    Finished const f = RunHeadless(home);
    ASSERT_EQ(f.status, 0) << f.err;
    // The movie: too large, twice (the image and the sequence), never "no known kind".
    EXPECT_EQ(Count(f.err, "The pictures of this movie are larger than this program can open."), 2u) << f.err;
    EXPECT_NE(f.err.find("image [ ERROR -1 ]"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find((home / "empty.vlm") + "\nThis file is empty."), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("empty [ -1 ]"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find((home / "notes.xyz") + "\nThis file is of no known or readable kind."), std::string::npos)
        << f.err;
    EXPECT_NE(f.err.find("notes [ -1 ]"), std::string::npos) << f.err;
    EXPECT_EQ(Count(f.err, "This file is of no known or readable kind."), 1u) << f.err;
    EXPECT_NE(f.err.find((home / "image.stk") + "\nThis file holds no filter stack."), std::string::npos)
        << f.err;
    EXPECT_NE(f.err.find("This file does not exist:\n" + (home / "missing.stk")), std::string::npos) << f.err;
    EXPECT_EQ(f.err.find("cannot be read"), std::string::npos) << f.err;
    // The script that gets -1 for the picture learns why, once.
    EXPECT_NE(f.err.find("picture [ -1 ]"), std::string::npos) << f.err;
    EXPECT_EQ(Count(f.err, "The import panel of " + (home / "page.png") + " was cancelled: nothing was opened."), 1u)
        << f.err;
}
