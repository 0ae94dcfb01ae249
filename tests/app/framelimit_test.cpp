// The last frame a project holds, through the program's own entries: the
// keyboard actions and script commands that add or move frames stop there, say
// so and change nothing, and a project that reaches it is read back whole.
#include "app/menuactions.h"
#include "app/warnpanels.h"
#include "core/warn.h"
#include "pluginhost/rexxmsg.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectlength.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gSaid;

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

class FrameLimit : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        gSaid.clear();
        cWarnHooks warn;
        warn.warn = [](char const* text) {
            gSaid.emplace_back(text);
            return 0;
        };
        SetWarnHooks(warn);
        ASSERT_NE(OpenStackPanelProject(8, 6, "limit"), nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        InstallWarnHooks();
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
    ASSERT_TRUE(gSaid.empty()) << gSaid.front();
    ULReset();
    std::string const before = Layers();

    // The keyboard actions by their names in the action table, the commands by
    // their words in the command table.
    for (char const* action : {"InsertImage", "AppendImage", "DuplicateImage", "InsertTweenImage",
                               "InsertImageProject", "AppendImageProject", "DuplicateImageProject"}) {
        gSaid.clear();
        ASSERT_TRUE(RunKeyAction(action)) << action;
        EXPECT_EQ(Layers(), before) << action;
        EXPECT_EQ(gSaid.size(), 1u) << action;
        EXPECT_FALSE(IsUndoPresent()) << action;
    }
    for (std::string const& line : std::vector<std::string>{
             "vl_layerinsertimage 1", "vl_layerinsertimage 0", "vl_layershift " + id + " 1",
          "vl_layershift " + id + " -2097152", "vl_layerstretch " + id + " end 1 clear",
          "vl_layerstretch " + id + " end 200000000 loop", "vl_layerstretch " + id + " start -2097152 last"}) {
        gSaid.clear();
        Script(line);
        EXPECT_EQ(Layers(), before) << line;
        EXPECT_EQ(gSaid.size(), 1u) << line;
        EXPECT_FALSE(IsUndoPresent()) << line;
    }

    // Written and read back: the reader takes every frame the editor made.
    gSaid.clear();
    std::string const path = mFolder / "last.vlm";
    Script("vl_saveproject " + path);
    // The browser's count of its frames takes it too.
    EXPECT_EQ(ProjectFileFrameCount(path.c_str()), L + 1);
    cMultiProject* saved = cMultiProject::Current();
    ASSERT_EQ(LoadProject(path.c_str()), 1);
    EXPECT_NE(cMultiProject::Current(), saved);
    EXPECT_EQ(Layers(), before);
    EXPECT_TRUE(gSaid.empty()) << gSaid.front();
}

} // namespace
