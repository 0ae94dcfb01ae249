// The last frame a project holds, through the program's own entries: the
// keyboard actions and script commands that add or move frames stop there, say
// so and change nothing, and a project that reaches it is read back whole.
#include "app/menuactions.h"
#include "core/limits.h"
#include "core/warn.h"
#include "pluginhost/rexxmsg.h"
#include "project/clipboard.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectlength.h"
#include "formats/hold.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

class FrameLimit : public PackTest {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        PackTest::SetUp();
        ASSERT_NE(OpenStackPanelProject(8, 6, "limit"), nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        RemoveHold(); // the page vl_layerhold kept
        PackTest::TearDown();
    }

    static std::string Layers()
    {
        std::string text;
        for (cLayer* l = cMultiProject::Current()->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            text += std::to_string(l->mType) + " " + std::to_string(l->Start()) + ".." + std::to_string(l->Stop()) + ";";
        return text;
    }
};

TEST_F(FrameLimit, EditsStopAtTheLastFrameAndAProjectThatReachesItReadsBack)
{
    constexpr int L = nLimits::kFrameNumber;
    // An animation layer of two images at the last two frames, current.
    Script("vl_layeranim");
    Script("vl_layerinsertimage 1");
    std::string const id = Script("vl_layercurrentid");
    Script("vl_layershift " + id + " " + std::to_string(L - 1));
    cLayer* layer = cMultiProject::Current()->mCurrentLayer;
    ASSERT_EQ(layer->Start(), L - 1);
    ASSERT_EQ(layer->Stop(), L);
    ASSERT_TRUE(mHeard.Said().empty()) << mHeard.Said().front();
    ULReset();
    std::string const before = Layers();

    // The keyboard actions by their names in the action table, the commands by
    // their words in the command table.
    for (char const* action : {"InsertImage", "AppendImage", "DuplicateImage", "InsertTweenImage",
                               "InsertImageProject", "AppendImageProject", "DuplicateImageProject"}) {
        mHeard.Said().clear();
        ASSERT_TRUE(RunKeyAction(action)) << action;
        EXPECT_EQ(Layers(), before) << action;
        EXPECT_EQ(mHeard.Said().size(), 1u) << action;
        EXPECT_FALSE(IsUndoPresent()) << action;
    }
    for (std::string const& line : std::vector<std::string>{
             "vl_layerinsertimage 1", "vl_layerinsertimage 0", "vl_layershift " + id + " 1",
          "vl_layershift " + id + " -2097152", "vl_layerstretch " + id + " end 1 clear",
          "vl_layerstretch " + id + " end 200000000 loop", "vl_layerstretch " + id + " start -2097152 last"}) {
        mHeard.Said().clear();
        std::string const reply = Script(line);
        EXPECT_EQ(Layers(), before) << line;
        EXPECT_EQ(mHeard.Said().size(), 1u) << line;
        EXPECT_FALSE(IsUndoPresent()) << line;
        // A slide or stretch refused fails its command.
        if (line.rfind("vl_layershift", 0) == 0 || line.rfind("vl_layerstretch", 0) == 0) {
            EXPECT_EQ(reply, "ERROR -1") << line;
        }
    }

    // Written and read back: the reader takes every frame the editor made.
    mHeard.Said().clear();
    std::string const path = mFolder / "last.vlm";
    Script("vl_saveproject " + path);
    // The browser's count of its frames takes it too.
    EXPECT_EQ(ProjectFileFrameCount(path.c_str()), L + 1);
    cMultiProject* saved = cMultiProject::Current();
    ASSERT_EQ(LoadProject(path.c_str()), 1);
    EXPECT_NE(cMultiProject::Current(), saved);
    EXPECT_EQ(Layers(), before);
    EXPECT_TRUE(mHeard.Said().empty()) << mHeard.Said().front();
}

// Every command of the table that names layers, images, frames, bookmarks or
// projects, given frame numbers past those a project holds in the places its
// arguments take them, over a layer at the last frames: no layer's range, no
// project's first frame and no current frame ever lies past them, whatever the
// command did.
TEST_F(FrameLimit, NoCommandTakesAFramePastTheLimit)
{
    constexpr long long L = nLimits::kFrameNumber;
    auto within = [](std::string const& line) {
        std::string broken;
        for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i) {
            if (!FramesWithinLimit(p->FirstFrame(), p->FirstFrame()))
                broken += " first frame " + std::to_string(p->FirstFrame());
            if (!FramesWithinLimit(p->CurrentFrame(), p->CurrentFrame()))
                broken += " current frame " + std::to_string(p->CurrentFrame());
            for (cLayer* l = p->FirstLayer(); l; l = cMultiProject::NextLayer(l))
                if (l->Stop() < l->Start() - 1 || !FramesWithinLimit(l->Start(), std::max(l->Start(), l->Stop())))
                    broken += " layer " + std::to_string(l->Start()) + ".." + std::to_string(l->Stop());
        }
        return broken.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << line << ":" << broken;
    };
    std::vector<std::string> values;
    // 1000 first: the highest frame rate, for a stretch in time.
    for (long long v : {1000LL, 2147483647LL, -2147483647LL, L + 1, -L - 1, 2 * L})
        values.push_back(std::to_string(v));
    std::vector<std::string> const shapes = {"V",          "V V",           "V V V",         "ID V",
                                             "ID V V",     "ID start V last", "ID end V loop", "ID end V clear",
                                             "V timestretch"};
    int lines = 0;
    for (RexxCommand const* r = rcl; r->word; ++r) {
        std::string const word = r->word;
        bool const named = word.find("layer") != std::string::npos || word.find("image") != std::string::npos ||
                           word.find("frame") != std::string::npos || word.find("bookmark") != std::string::npos ||
                           word.find("project") != std::string::npos;
        // Files are the loads' and the saves' tests.
        if (!named || r->argument != kRexxNoFile || word.find("save") != std::string::npos ||
            word.find("load") != std::string::npos)
            continue;
        for (std::string const& shape : shapes) {
            // Each shape from the same start: a value taken leaves another place.
            CloseStackPanelProject();
            ASSERT_NE(OpenStackPanelProject(8, 6, "limit"), nullptr);
            Script("vl_layeranim");
            Script("vl_layerinsertimage 1");
            std::string const id = Script("vl_layercurrentid");
            Script("vl_layershift " + id + " " + std::to_string(L - 1));
            ASSERT_EQ(cMultiProject::Current()->mCurrentLayer->Stop(), L);
            for (std::string const& v : values) {
                std::string args = shape;
                for (std::size_t at; (at = args.find("ID")) != std::string::npos;)
                    args.replace(at, 2, id);
                for (std::size_t at; (at = args.find('V')) != std::string::npos;)
                    args.replace(at, 1, v);
                std::string const line = word + " " + args;
                Script(line);
                ++lines;
                ASSERT_TRUE(within(line));
                ASSERT_NE(cMultiProject::Current(), nullptr) << line;
            }
        }
    }
    // What the copying commands left there goes with the test.
    ACBFree();
    EXPECT_GT(lines, 1000);
}

} // namespace
