// The pen stroked in a display window by queued pointer input draws one
// continuous line into the page; the screen is then saved as a picture.
#include "pagewindowfixture.h"

#include "platform/screenshot.h"
#include "project/projectchange.h"
#include "raster/maskblock.h"
#include "tools/brushes/pentool.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PenWindow : public PageWindowTest {
protected:
    Penbrush16Tool* UsePen()
    {
        Penbrush16Tool* pen = AsPen(GetTool16(2));
        if (!pen)
            return nullptr;
        pen->Header.ResetParam(&pen->Header);
        pen->Header.DrawMode = 0;
        UseTool(&pen->Header);
        return pen;
    }
};

TEST_F(PenWindow, QueuedStrokeDrawsAContinuousLine)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    Penbrush16Tool* pen = UsePen();
    ASSERT_NE(pen, nullptr);
    pen->Radius = 3;
    pen->Dry = 1;
    Stroke(60, 240, 100, 1);
    // Dry on: the stroke is in the page and the mask is clear again.
    EXPECT_EQ(pen->Dirty, 0);
    int row = -1;
    for (int y = 90; y <= 110 && row < 0; ++y)
        if (Red(100, y) < 64)
            row = y;
    ASSERT_GE(row, 0);
    int first = -1, last = -1;
    for (int x = 0; x < 300; ++x)
        if (Red(x, row) < 64) {
            if (first < 0)
                first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    // The freehand mode hands on about the first half of a queued stroke (the
    // airbrush reaches as far); what it hands on is one unbroken line.
    EXPECT_GT(last - first, 80) << first << " " << last;
    for (int x = first; x <= last; ++x)
        EXPECT_LT(Red(x, row), 64u) << x;
    // Away from the line the page is untouched.
    EXPECT_EQ(Red(150, (row + 60) % 200), 255u);

    // In the temporary folder of the run (TMPDIR).
    std::string folderText = (std::filesystem::temp_directory_path() / "penwinXXXXXX").string();
    char* folder = folderText.data();
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/screen.png";
    ASSERT_TRUE(HSaveScreenPNG(path.c_str()));
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_GT(st.st_size, 100);
    if (char const* keep = std::getenv("VELMORA_KEEP_SCREENSHOT"))
        std::rename(path.c_str(), keep);
    std::remove(path.c_str());
    rmdir(folder);
}

} // namespace
