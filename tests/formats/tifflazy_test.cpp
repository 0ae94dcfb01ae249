#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace nTiffLazyTest {

int sgErrors = 0;
std::string sgModule;

void CountError(const char* module, const char*, va_list)
{
    ++sgErrors;
    sgModule = module ? module : "";
}

} // namespace nTiffLazyTest

// The library opens on first use: a handler set before then is the one it calls, and
// setting it again answers the one set before.
TEST(TiffLazy, HandlersSetBeforeTheLibraryOpensReachIt)
{
    nTiffLazyTest::sgErrors = 0;
    TIFFErrorHandler const before = TIFFSetErrorHandler(nTiffLazyTest::CountError);
    EXPECT_EQ(TIFFOpen("/nonexistent/folder/picture.tif", "r"), nullptr);
    EXPECT_GE(nTiffLazyTest::sgErrors, 1);
    EXPECT_EQ(TIFFSetErrorHandler(nullptr), &nTiffLazyTest::CountError);
    int const counted = nTiffLazyTest::sgErrors;
    EXPECT_EQ(TIFFOpen("/nonexistent/folder/picture.tif", "r"), nullptr);
    EXPECT_EQ(nTiffLazyTest::sgErrors, counted);
    TIFFSetErrorHandler(before);
}
