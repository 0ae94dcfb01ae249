// The special brush's script commands reach the brush and answer with its reply.
#include "scriptfixture.h"

#include "tools/brushes/special.h"
#include "tools/drawmodes.h"
#include "tools/shapeactivate.h"

#include <gtest/gtest.h>

namespace {

using SpecialCommand = ScriptTest;

TEST_F(SpecialCommand, SelectsTheBrushAndPassesItTheWords)
{
    OpenToolAirBrush();
    EXPECT_EQ(Script("vl_special toolmode mode mixer size 30 power 0"), "mode \"smear\" size 20.000000 power 100 ");
    ASSERT_EQ(ToolTypeNumber(HImage.CurrentTool), 11);
    Specialbrush16Tool* tool = AsSpecialbrush(HImage.CurrentTool);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kMixer);
    EXPECT_EQ(tool->Radius, 30.0);
    EXPECT_EQ(tool->Power, 1);
    const std::string backup = Script("vl_specialbrush backup");
    EXPECT_EQ(backup.rfind("vl_specialbrush mode \"mixer\" ", 0), 0u) << backup;
    // The backup line sent back restores the brush.
    Script("vl_specialbrush toolmode reset");
    EXPECT_EQ(tool->Radius, 20.0);
    Script(backup);
    EXPECT_EQ(tool->Radius, 30.0);
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kMixer);
}

} // namespace
