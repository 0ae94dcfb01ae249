/*
 * Feeds command lines to the tool's ToolCMD slot and checks the reply text together with the
 * fields it changed, then the round trips through a backup line and through saved keys. The hooks
 * put in by SetUp send each save and load to the fixture's own cFileConfig, so a test can read,
 * add or delete keys between the two. Cmd runs one line and returns its reply. Settings stay from
 * one command to the next, so the order of calls matters wherever ResetParam does not come between
 * them.
 */
#include "shippedtexts.h"
#include "specialfixture.h"

#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "tools/toolhooks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The hook lambdas capture nothing, so they reach the fixture's config through this pointer. It is
// set before the hooks go in and cleared after they are taken out.
cFileConfig* gFile = nullptr;

class SpecialScript : public SpecialTest {
protected:
    ShippedTexts texts;
    cFileConfig file;

    void SetUp() override
    {
        gFile = &file;
        cToolHooks hooks;
        hooks.fileConfig = [](cConfigPrefs*) { return gFile; };
        hooks.saveConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, cWString const& v) {
            gFile->Set(s, k, v);
            return 1;
        };
        hooks.loadConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, char* buffer,
                                         cWString const& def, int size) {
            const cMBString v(gFile->Get(s, k, def));
            // Cuts the value to the buffer and ends it with a null, so the length returned is that
            // of the cut text. The size must be at least 1, or strlen would read an unended
            // buffer.
            std::snprintf(buffer, std::size_t(size), "%s", v.Chars());
            return int(std::strlen(buffer));
        };
        SetToolHooks(hooks);
        SpecialTest::SetUp();
    }
    void TearDown() override
    {
        SetToolHooks(cToolHooks{});
        gFile = nullptr;
        SpecialTest::TearDown();
    }
    std::string Cmd(char const* text, int size = 4096)
    {
        // Filled with a non-zero byte, so that a reply left unwritten or unended shows up as junk
        // instead of passing for an empty string.
        std::string reply(std::size_t(size), '\x7f');
        tool->Header.ToolCMD(&tool->Header, text, reply.data(), size);
        return reply.c_str();
    }
};

TEST_F(SpecialScript, WordsReplyTheOldValueAndClampTheNew)
{
    struct Case {
        char const* command;
        char const* reply;
        double radius;
        int power, angle, opacity;
    };
    // A longer word such as "sizes" still counts as size and is answered with the known word,
    // while "SIZ" is too short and changes nothing. The angle 370 loses one turn and becomes 10,
    // but -30 is kept as typed, unlike in the panel.
    const Case cases[] = {
        {"size 0", "size 20.000000 ", 1, 50, 0, 100},
        {"size 5000", "size 20.000000 ", 1000, 50, 0, 100},
        {"sizes 10", "size 20.000000 ", 10, 50, 0, 100},
        {"SIZ 10", "", 20, 50, 0, 100},
        {"power 0 opacity 0", "power 50 opacity 100 ", 20, 1, 0, 1},
        {"angle 370", "angle 0 ", 20, 50, 10, 100},
        {"angle -30", "angle 0 ", 20, 50, -30, 100},
        {"unknown 5 size \"7\"", "size 20.000000 ", 7, 50, 0, 100},
        // A word without a value reads an empty one, not the last value.
        {"opacity 40 power", "opacity 100 power 50 ", 20, 1, 0, 40},
    };
    for (const Case& c : cases) {
        // Each case starts from the reset values, which is why the replies repeat 20, 50, 0 and
        // 100 as the old ones.
        tool->Header.ResetParam(&tool->Header);
        EXPECT_EQ(Cmd(c.command), c.reply) << c.command;
        EXPECT_DOUBLE_EQ(tool->Radius, c.radius) << c.command;
        EXPECT_EQ(tool->Power, c.power) << c.command;
        EXPECT_EQ(tool->Angle, c.angle) << c.command;
        EXPECT_EQ(tool->Opacity, c.opacity) << c.command;
    }
}

TEST_F(SpecialScript, SpacingDryModeAndConnections)
{
    tool->Header.ResetParam(&tool->Header);
    EXPECT_EQ(Cmd("step 0"), "step 0.000000 ");
    EXPECT_EQ(tool->StepOn, 0);
    EXPECT_EQ(tool->Step, 0.0);
    // A negative value is clamped to 0 yet still turns spacing on; only a plain 0 turns it off.
    EXPECT_EQ(Cmd("step -5"), "step 0.000000 ");
    EXPECT_EQ(tool->StepOn, 1);
    EXPECT_EQ(tool->StepVal, 0.0);
    Cmd("step 25 size 40");
    // 25% of 40 is 10: the distance follows the size even though size comes later in the line.
    EXPECT_DOUBLE_EQ(tool->Step, 10.0);
    EXPECT_EQ(Cmd("dryer 3"), "dry 0 ");
    EXPECT_EQ(tool->Dry, 1);
    EXPECT_EQ(Cmd("mode shift"), "mode \"smear\" ");
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kShift);
    // The second reply shows that 2 had selected the mixer, and the nonsense word leaves the tool
    // in that mode.
    EXPECT_EQ(Cmd("mode 2 mode nonsense"), "mode \"shift\" mode \"mixer\" ");
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kMixer);
    // A minus before the name stores the connection's number negated, here -10 for pressure. An
    // unset connection replies 0, a set one its name.
    EXPECT_EQ(Cmd("con_powe pressure con_size \"-Pressure\""), "con_power 0 con_size 0 ");
    EXPECT_EQ(tool->ConPower, 10);
    EXPECT_EQ(tool->ConSize, -10);
    EXPECT_EQ(Cmd("con_power x"), "con_power PRESSURE ");
    EXPECT_EQ(Cmd("opacity 50"), "opacity 100 ");
    EXPECT_EQ(tool->OpacityLUT[255], 127);
    const std::string profile = Cmd("profile \"\"");
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(profile.rfind("profile \"", 0), 0u) << profile;
}

TEST_F(SpecialScript, BackupRestoresTheBrushWithinTheReply)
{
    // Leading spaces and capitals are accepted further down, but a trailing space or word makes
    // the reply empty.
    EXPECT_EQ(Cmd("backup "), "");
    EXPECT_EQ(Cmd("backup please"), "");
    Cmd("mode mixer size 42.5 power 61 opacity 70 aspect 40 angle 33 step 20 dry 1 con_size tilt");
    tool->Profile->InsertPoint(0.5, 0.9);
    const std::string line = Cmd("  BackUp");
    ASSERT_EQ(line.rfind("vl_specialbrush mode \"mixer\" name \"", 0), 0u) << line;
    EXPECT_NE(line.find(" gradient 0 "), std::string::npos) << line;

    const cWString profile = tool->Profile->ToString();
    Use(GetSpecialbrush16Tool());
    // The line begins with the tool's own word, which is skipped here because ToolCMD takes only
    // the settings after it.
    tool->Header.ToolCMD(&tool->Header, line.c_str() + std::strlen("vl_specialbrush "), nullptr, 0);
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kMixer);
    EXPECT_DOUBLE_EQ(tool->Radius, 42.5);
    EXPECT_EQ(tool->Power, 61);
    EXPECT_EQ(tool->Opacity, 70);
    EXPECT_EQ(tool->Aspect, 40);
    EXPECT_EQ(tool->Angle, 33);
    EXPECT_EQ(tool->StepVal, 20);
    EXPECT_EQ(tool->Dry, 1);
    EXPECT_EQ(tool->ConSize, 11);
    EXPECT_TRUE(tool->Profile->ToString() == profile);

    // No reply buffer: nothing written, nothing read; a short one is cut and ended.
    EXPECT_EQ(tool->Header.ToolCMD(&tool->Header, "backup", nullptr, 0), 1);
    // Eight bytes hold seven characters and the ending null.
    EXPECT_EQ(Cmd("backup", 8), "vl_spec");
    // A profile of many points still ends within the reply.
    for (int i = 1; i < 400; ++i)
        tool->Profile->InsertPoint(i / 400.0, (i % 7) / 7.0);
    std::string big(5000, '\x7f');
    // The buffer is longer than the size passed, so a write past the limit would change the byte
    // at 4096, which must keep its fill.
    tool->Header.ToolCMD(&tool->Header, "backup", big.data(), 4096);
    EXPECT_EQ(std::strlen(big.c_str()), 4095u);
    EXPECT_EQ(big[4096], '\x7f');
}

TEST_F(SpecialScript, SavedKeysLoadBackAndMissingKeysStay)
{
    Cmd("size 12 power 44 con_angle Rotation step 10 mode impress");
    // Name is a heap string held by the tool, so the old one is freed before its replacement goes
    // in.
    std::free(tool->Header.Name);
    tool->Header.Name = ToolStrDup("Blender");
    ASSERT_EQ(tool->Header.SaveParam(&tool->Header, nullptr, "s"), 1);
    EXPECT_TRUE(file.Get(L"s", L"Radius", L"") == cWString(L"12.00"));
    EXPECT_TRUE(file.Get(L"s", L"Mode", L"") == cWString(L"30"));
    EXPECT_TRUE(file.Exists(L"s", L"Prof_NumPoint"));
    Use(GetSpecialbrush16Tool());
    ASSERT_EQ(tool->Header.LoadParam(&tool->Header, nullptr, "s"), 1);
    EXPECT_EQ(tool->Radius, 12);
    EXPECT_EQ(tool->Power, 44);
    EXPECT_EQ(tool->ConAngle, 17);
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kImpress);
    // The distance is worked out again on loading: 10% of radius 12 is 1.2.
    EXPECT_DOUBLE_EQ(tool->Step, 1.2);
    EXPECT_STREQ(tool->Header.Name, "Blender");

    file.DeleteSection(L"s");
    Use(GetSpecialbrush16Tool());
    EXPECT_EQ(tool->Header.LoadParam(&tool->Header, nullptr, "s"), 0); // no name: refused
    file.Set(L"s", L"Name", L"Smudge");
    // Loading does not clamp as the script words do. Opacity stays 300 and its table saturates,
    // 100 * 3 giving 255; the radius stays 1e9, while the dab is held to 1000 pixels on each side
    // of its centre, 2001 wide.
    file.Set(L"s", L"Opacity", L"300");
    file.Set(L"s", L"Radius", L"1e9");
    Use(GetSpecialbrush16Tool());
    tool->Header.LoadParam(&tool->Header, nullptr, "s");
    EXPECT_EQ(tool->Power, 100); // missing: kept
    EXPECT_EQ(tool->Opacity, 300);
    EXPECT_EQ(tool->OpacityLUT[100], 255);
    EXPECT_EQ(tool->Radius, 1e9);
    ASSERT_NE(tool->Dab, nullptr);
    EXPECT_EQ(tool->Dab->width, 2001);
}

TEST_F(SpecialScript, ResetGivesTheResetValuesAndKeepsTheMode)
{
    // Moves the settings off their reset values first, so that the checks below cannot pass by
    // chance.
    Cmd("mode shift size 3 power 9 opacity 9 aspect 9 angle 9 step 5 dry 1 con_size Wheel");
    tool->Header.ResetParam(&tool->Header);
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kShift);
    EXPECT_EQ(tool->Radius, 20.0);
    EXPECT_EQ(tool->Power, 50);
    EXPECT_EQ(tool->Opacity, 100);
    EXPECT_EQ(tool->Aspect, 100);
    EXPECT_EQ(tool->StepOn, 0);
    EXPECT_EQ(tool->StepVal, 12.5);
    // 12.5% of radius 20; the distance is filled in although spacing is off.
    EXPECT_EQ(tool->Step, 2.5);
    EXPECT_EQ(tool->ConSize, 0);
    EXPECT_EQ(tool->Dry, 0);
}

} // namespace
