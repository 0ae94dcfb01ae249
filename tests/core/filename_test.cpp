#include "core/filename.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "../core/tempfolder.h"
#include "core/filesystempath.h"
#include "core/warn.h"

namespace {

std::string AddExt(std::string name, char const* ext)
{
    char buffer[256] = {};
    std::strncpy(buffer, name.c_str(), sizeof buffer - 8);
    FileNameAddExt(buffer, ext);
    return buffer;
}

TEST(FileNameAddExt, AddsOrReplacesTheExtension)
{
    const struct {
        char const* name;
        char const* result;
    } cases[] = {
        {"/a/curve", "/a/curve.prf"},
        {"/a/curve.prf", "/a/curve.prf"},
        {"/a/curve.PRF", "/a/curve.PRF"},  // case does not matter
        {"/a/curve.Prf", "/a/curve.Prf"},
        {"/a/curve.txt", "/a/curve.prf"},
        {"/a/curve.tar.gz", "/a/curve.tar.prf"},
        {"/a.d/curve", "/a.d/curve.prf"}, // a dot in a folder name is not an extension
        {"curve.", "curve.prf"},
        {"", ".prf"},
        {"/a/prf", "/a/prf.prf"},
    };
    for (auto c : cases)
        EXPECT_EQ(AddExt(c.name, ".prf"), c.result) << c.name;
}

TEST(Zorro, AnswersWithoutAsking)
{
    TempFolder folder;
    const std::string file = folder / "here.prf";
    EXPECT_EQ(zorro(cFileSystemPath(cWString(file.c_str(), cWString::eUTF8))), 0);
    folder.WriteFile("here.prf", "x");
    // Headless, replacing questions are off: an existing file may be replaced.
    EXPECT_EQ(zorro(cFileSystemPath(cWString(file.c_str(), cWString::eUTF8))), 0);
    EXPECT_EQ(zorro(file.c_str()), 0);
}

} // namespace
