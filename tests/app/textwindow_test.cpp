// The text tool stroked in a display window by queued pointer input writes its
// text along the stroke; the text then becomes the custom brush and the screen
// is saved as a picture.
#include "pagewindowfixture.h"

#include "core/wstring.h"
#include "platform/screenshot.h"
#include "project/projectchange.h"
#include "raster/maskblock.h"
#include "core/wstring.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/textblock.h"
#include "tools/custombrush/textstroke.h"
#include "tools/custombrush/texttool.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TextWindow : public PageWindowTest {
protected:
    Textbrush16Tool* UseText()
    {
        Textbrush16Tool* text = AsTextTool(GetTool16(9));
        if (!text)
            return nullptr;
        text->Header.DrawMode = 0;
        UseTool(&text->Header);
        return text;
    }
};

TEST_F(TextWindow, QueuedStrokeWritesTheTextAndMakesABrush)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    Textbrush16Tool* text = UseText();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(TextTool_SetFontName(&HImage.ToolCtx, "DejaVu Sans"), 1);
    TextToolSetText(text, cWString(L"Velmora"));
    text->Letter = 1;
    text->Size = 30;
    MakeModePop(text);
    ASSERT_EQ(text->Stamp, 1);
    Stroke(30, 280, 120, 1);

    // Ink above the baseline along the stroke, and the page untouched far below it.
    int first = -1, last = -1;
    for (int x = 0; x < 300; ++x)
        for (int y = 80; y < 125; ++y)
            if (Red(x, y) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    ASSERT_GE(first, 0);
    EXPECT_GT(last - first, 40) << first << " " << last;
    EXPECT_EQ(Red(150, 190), 255u);

    std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(text);
    ASSERT_EQ(glyphs->Count(), 7);
    EXPECT_EQ(text_CreateBrush(text, &HImage.ToolCtx, *glyphs), 1);

    // In the temporary folder of the run (TMPDIR).
    std::string folderText = (std::filesystem::temp_directory_path() / "textwinXXXXXX").string();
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
