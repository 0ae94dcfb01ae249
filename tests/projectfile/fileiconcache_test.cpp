// The file-information cache.
#include "formats/sixrn.h"
#include "projectfile/fileiconcache.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

cWString W(std::string const& s)
{
    return cWString(s.c_str(), cWString::eUTF8);
}

void Save6rn(std::string const& path, int w, int h)
{
    RGBABlock block(w, h, true);
    ASSERT_EQ(Sauve6rn(path.c_str(), &block), 0);
}

} // namespace

TEST(FileIconCache, EntriesArePerPathWithoutCaseAndFollowTheFile)
{
    TempFolder folder;
    std::string const path = folder / "Shot.6RN";
    Save6rn(path, 4, 3);
    int w, h, kind;
    ASSERT_TRUE(GetCacheFileInfo(W(path), &w, &h, &kind));
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(w, 4);

    // The same entry under another case: rewritten with the same name, the
    // new size is seen through either spelling once the file changed.
    std::string upper = path;
    std::transform(upper.begin() + long(folder.Path().size()), upper.end(), upper.begin() + long(folder.Path().size()),
                   [](unsigned char c) { return char(std::toupper(c)); });
    Save6rn(path, 7, 2);
    ASSERT_TRUE(GetCacheFileInfo(W(upper), &w, &h, &kind));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 2);

    // Deleted after it was tested: missing, with the answers of the last test.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_TRUE(GetCacheFileInfo(W(path), &w, &h, &kind));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(GetCacheFileFastInfo(W(path)), -1);

    // Never there, and a known non-image extension.
    EXPECT_FALSE(GetCacheFileInfo(W(folder / "never.6rn"), &w, &h, &kind));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(GetCacheFileFastInfo(W(folder / "never.6rn")), -1);
    folder.WriteFile("notes.txt", "words");
    EXPECT_EQ(GetCacheFileFastInfo(W(folder / "notes.txt")), 0);
    EXPECT_FALSE(GetCacheFileInfo(W(folder / "notes.txt"), &w, &h, &kind));

    // A still extension whose content no test accepts counts as an image until
    // the full test.
    folder.WriteFile("fake.tif", "not a tiff");
    EXPECT_EQ(GetCacheFileFastInfo(W(folder / "fake.tif")), 1);
    EXPECT_FALSE(GetCacheFileInfo(W(folder / "fake.tif"), &w, &h, &kind));
    CloseCacheFileIcon();
}
