// Numbers in the forms a script writes them ("1.23457e+06" where it prints,
// "inf"): a page's new size is taken as the number it is, so that one too large
// is refused for what it is rather than read as another, and every refusal
// says why.
#include "core/filltext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "project/outsidesizes.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

namespace {

std::string Reply(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

class ScriptNumbers : public PackTest {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        PackTest::SetUp();
        ASSERT_NE(OpenStackPanelProject(16, 8, "numbers"), nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        PackTest::TearDown();
    }
};

} // namespace

TEST_F(ScriptNumbers, SizesInTheFormsAScriptWritesAreTakenWhole)
{
    struct Case {
        char const* line;
        int width, height; // the page after the line: a refused size leaves 16 x 8
        bool refused;
    } const cases[] = {
        {"vl_resizepage 1.23457e+06 10", 16, 8, true},
        {"vl_resizepage 10 2.14748e+09", 16, 8, true},
        {"vl_resizepage 3.2e+01 1.6e+01 1", 32, 16, false},
    };
    for (Case const& c : cases) {
        mHeard.Said().clear();
        int const projects = cMultiProject::ProjectCount();
        Reply(c.line);
        cMultiProject const* current = cMultiProject::Current();
        ASSERT_NE(current, nullptr) << c.line;
        EXPECT_EQ(current->mWidth, c.width) << c.line;
        EXPECT_EQ(current->mHeight, c.height) << c.line;
        EXPECT_EQ(cMultiProject::ProjectCount(), projects) << c.line;
        // A refusal says why, once.
        EXPECT_EQ(mHeard.Said().size(), c.refused ? 1u : 0u) << c.line;
    }
}

// A new project of a size no page can have makes nothing and says why, once, in
// the words the program has for that size; a side no whole number says as
// given, in the word the script gave.
TEST_F(ScriptNumbers, ANewProjectOfARefusedSizeSaysWhy)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    struct Case {
        char const* line;
        eSizeRefusal why;
        int width, height;
        char const* word = nullptr; // the side said in its word
    } const cases[] = {
        {"vl_projectnew 'n' -1 5", eSizeRefusal::kSideBelowOne, -1, 5},
        {"vl_projectnew 'n' 0 0", eSizeRefusal::kSideBelowOne, 0, 0},
        {"vl_projectnew 'n' inf 5", eSizeRefusal::kSideBeyondLargest, INT_MAX, 5, "inf"}, // 1e309 in a script
        {"vl_projectnew 'n' 1234567 100", eSizeRefusal::kSideBeyondLargest, 1234567, 100},
        {"vl_projectnew 'n' 5 1e+20 1 5000", eSizeRefusal::kSideBeyondLargest, 5, INT_MAX, "1e+20"}, // the rate too
    };
    cMultiProject const* const current = cMultiProject::Current();
    for (Case const& c : cases) {
        mHeard.Said().clear();
        int const projects = cMultiProject::ProjectCount();
        EXPECT_EQ(Reply(c.line), "") << c.line;
        EXPECT_EQ(cMultiProject::ProjectCount(), projects) << c.line;
        EXPECT_EQ(cMultiProject::Current(), current) << c.line;
        std::string const words = c.word ? FillText(GetLocalString(70207), {nLimits::kPageSide}, {c.word})
                                         : LoadRefusalText(PageRefusal(c.why, c.width, c.height));
        EXPECT_EQ(mHeard.Said(), std::vector<std::string>{words}) << c.line;
    }
}
