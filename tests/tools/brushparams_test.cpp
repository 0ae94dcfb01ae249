/*
 * Drives the brush tools through their script commands, their configuration keys and their reset,
 * and checks the values that end up in the tool structure. The fixture installs hooks that send
 * configuration reads and writes to an in-memory file, then puts an airbrush in use; a test may
 * swap in another brush with Use. Commands go in as text and come back as a reply holding the
 * values from before the change. Saving and loading go through the same hooks, so keys can be
 * written by a tool or planted by a test.
 */
#include "brushfixture.h"
#include "shippedtexts.h"

#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "tools/brushes/pencil.h"
#include "tools/brushes/wetbrush.h"
#include "tools/toolhooks.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Configuration keys kept in one in-memory file.
cFileConfig* gFile = nullptr;

class BrushParams : public BrushTest {
protected:
    ShippedTexts texts;
    cFileConfig file;

    void SetUp() override
    {
        // The hook functions capture nothing and reach the configuration through this pointer, so
        // it must be set before a tool saves or loads.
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
            // Cuts a value that does not fit and still terminates it, so the strlen below stays
            // inside the buffer.
            std::snprintf(buffer, std::size_t(size), "%s", v.Chars());
            return int(std::strlen(buffer));
        };
        SetToolHooks(hooks);
        Use(GetAirbrush16Tool());
    }
    void TearDown() override
    {
        // The hooks that read gFile go first; clearing the pointer before them would leave hooks
        // that dereference null.
        SetToolHooks(cToolHooks{});
        gFile = nullptr;
        BrushTest::TearDown();
    }
    std::string Cmd(char const* text, int size = 4096)
    {
        // Filled with a visible byte instead of zeros: if the tool wrote no terminator, the filler
        // would show up in the returned string and fail the comparison.
        std::string reply(std::size_t(size), '\x7f');
        tool->Header.ToolCMD(&tool->Header, text, reply.data(), size);
        return reply.c_str();
    }
    // Plants a raw value in section "b", the section name the tests hand to SaveParam and
    // LoadParam, bypassing the clamping done by commands.
    void Set(char const* key, char const* value) { file.Set(L"b", cWString(key, cWString::eDefault), value); }
};

TEST_F(BrushParams, ScriptWordsReplyTheOldValueAndClampTheNew)
{
    struct Case {
        char const* command;
        char const* reply;
        double radius;
        int power, angle;
    };
    // Radius, power and angle are the state after the command, the reply the state before it. A
    // bare number sets the radius with a ceiling of 100, where "size" allows 1000, and its reply
    // has two decimals. "sizes" still matches but "siz" does not. In "size 20 power" the second
    // word has no number and takes the 20 before it. Angles lose whole turns: 725 - 720 = 5.
    const Case cases[] = {
        {"size 5000", "size 30.000000 ", 1000, 30, 0},
        {"size abc", "size 30.000000 ", 1, 30, 0},
        {"25", "size 30.00 ", 25, 30, 0},
        {"  250", "size 30.00 ", 100, 30, 0},
        {"12.5", "size 30.00 ", 12.5, 30, 0},
        {"sizes 20", "size 30.000000 ", 20, 30, 0},
        {"SIZE 20", "size 30.000000 ", 20, 30, 0},
        {"siz 20", "", 30, 30, 0},
        {"power 0", "power 30 ", 30, 1, 0},
        {"size 20 power 50", "size 30.000000 power 30 ", 20, 50, 0},
        {"size 20 power", "size 30.000000 power 30 ", 20, 20, 0},
        {"angle -30", "angle 0 ", 30, 30, -30},
        {"angle 725", "angle 0 ", 30, 30, 5},
        {"unknown 5 size \"7\"", "size 30.000000 ", 7, 30, 0},
    };
    for (const Case& c : cases) {
        // Each command starts from radius 30, power 30 and angle 0, which is what the expected
        // replies quote.
        tool->Header.ResetParam(&tool->Header);
        EXPECT_EQ(Cmd(c.command), c.reply) << c.command;
        EXPECT_DOUBLE_EQ(tool->Radius, c.radius) << c.command;
        EXPECT_EQ(tool->Power, c.power) << c.command;
        EXPECT_EQ(tool->Angle, c.angle) << c.command;
        // The default step is 12.5 percent of the radius, so the distance must follow each radius
        // change: radius 20 gives 2.5.
        EXPECT_DOUBLE_EQ(tool->StepDistance, tool->Radius * 0.125) << c.command;
    }
}

TEST_F(BrushParams, SpacingDryGradientAndConnections)
{
    // Zero switches stepping off but keeps the stored 12.5. The next reply therefore says 0, not
    // 12.5, and a negative step switches stepping on again with the value held at 0.
    EXPECT_EQ(Cmd("step 0"), "step 12.500000 ");
    EXPECT_EQ(tool->StepOn, 0);
    EXPECT_EQ(tool->StepValue, 12.5);
    EXPECT_EQ(tool->StepDistance, 0.0);
    EXPECT_EQ(Cmd("step -4"), "step 0.000000 ");
    EXPECT_EQ(tool->StepOn, 1);
    EXPECT_EQ(tool->StepValue, 0.0);
    EXPECT_EQ(Cmd("dry 7 gradient 1"), "dry 0 gradient 0 ");
    EXPECT_EQ(tool->Dry, 1);
    EXPECT_EQ(tool->Header.UseGradient, 1);
    // Case and the leading blank are ignored, and the minus sign negates the connection number:
    // PRESSURE is 10, so the result is -10.
    EXPECT_EQ(Cmd("con_size \" -PRESSURE\""), "con_size 0 ");
    EXPECT_EQ(tool->ConSize, -10);
    EXPECT_EQ(Cmd("con_powe nothing"), "con_power PRESSURE ");
    EXPECT_EQ(tool->ConPower, 0);
    EXPECT_EQ(Cmd("opacity 50"), "opacity 100 ");
    // 255 * 50 / 100 is 127.5, cut to 127.
    EXPECT_EQ(tool->OpacityTable[255], 127);
}

TEST_F(BrushParams, BackupRestoresTheBrushAndFitsTheReply)
{
    // A further word after "backup" gives an empty reply; the upper-case word alone, below, gives
    // the full line.
    EXPECT_EQ(Cmd("backup please"), "");
    Cmd("size 42.5 power 61 opacity 70 aspect 40 angle 33 step 20 dry 1 con_size tilt");
    tool->Profile->InsertPoint(0.5, 0.9);
    const std::string line = Cmd("BACKUP");
    ASSERT_EQ(line.rfind("vl_airbrush mode \"", 0), 0u) << line;

    // Taken before Use replaces the tool whose profile it describes.
    const cWString profile = tool->Profile->ToString();
    Use(GetAirbrush16Tool());
    // The line starts with the brush's own word, which is skipped so that the rest can be run as a
    // command. A null reply buffer of size 0 is accepted here.
    tool->Header.ToolCMD(&tool->Header, line.c_str() + std::strlen("vl_airbrush "), nullptr, 0);
    EXPECT_DOUBLE_EQ(tool->Radius, 42.5);
    EXPECT_EQ(tool->Power, 61);
    EXPECT_EQ(tool->Opacity, 70);
    EXPECT_EQ(tool->Aspect, 40);
    EXPECT_EQ(tool->Angle, 33);
    EXPECT_EQ(tool->StepValue, 20);
    EXPECT_EQ(tool->Dry, 1);
    EXPECT_EQ(tool->ConSize, 11);
    // Not named in the command above, so this is the default connection carried through the
    // backup.
    EXPECT_EQ(tool->ConPower, 10);
    EXPECT_TRUE(tool->Profile->ToString() == profile);

    // A short reply buffer takes what fits and stays terminated.
    const std::string cut = Cmd("backup", 8);
    // Seven characters and the terminator fill the 8 bytes.
    EXPECT_EQ(cut, "vl_airb");

    struct Case {
        Factory make;
        char const* word;
    };
    for (const Case& c : {Case{GetWetbrush16Tool, "vl_wetbrush "}, Case{GetPencilbrush16Tool, "vl_pencil "}}) {
        Use(c.make());
        EXPECT_EQ(Cmd("backup").rfind(c.word, 0), 0u) << c.word;
    }
}

TEST_F(BrushParams, SavedKeysLoadBackUncheckedWithTheStepOfEachBrush)
{
    Cmd("size 12 power 44 con_angle Rotation");
    tool->Header.DrawMode = 5;
    // The tool's name is a heap string, so the old one is released before its pointer is
    // overwritten.
    std::free(tool->Header.Name);
    tool->Header.Name = ToolStrDup("Chalk");
    ASSERT_EQ(tool->Header.SaveParam(&tool->Header, nullptr, "b"), 1);
    EXPECT_TRUE(file.Get(L"b", L"Radius", L"") == cWString(L"12.00"));
    EXPECT_TRUE(file.Exists(L"b", L"Prof_NumPoint"));
    Use(GetAirbrush16Tool());
    ASSERT_EQ(tool->Header.LoadParam(&tool->Header, nullptr, "b"), 1);
    EXPECT_EQ(tool->Radius, 12);
    EXPECT_EQ(tool->Power, 44);
    EXPECT_EQ(tool->ConAngle, 17);
    EXPECT_EQ(tool->Header.DrawMode, 5);
    EXPECT_STREQ(tool->Header.Name, "Chalk");

    // Radius 30, step 12.5: the airbrush keeps whole pixels, the others do not.
    file.DeleteSection(L"b");
    // The section was just deleted, so the keys set here are the only ones the brushes find.
    Set("Radius", "30");
    Set("StepOn", "1");
    Set("StepVal", "12.5");
    struct Case {
        Factory make;
        double step;
    };
    // 30 * 12.5 / 100 is 3.75, which the airbrush cuts to 3.
    for (const Case& c : {Case{GetAirbrush16Tool, 3.0}, Case{GetWetbrush16Tool, 3.75}, Case{GetPencilbrush16Tool, 3.75}}) {
        Use(c.make());
        tool->Header.LoadParam(&tool->Header, nullptr, "b");
        EXPECT_EQ(tool->StepDistance, c.step);
        // With no Power key the wet brush is expected at 100, the other two at the default of
        // their kind.
        EXPECT_EQ(tool->Power, c.make == GetWetbrush16Tool ? 100 : tool->Kind->power); // missing keys stay
    }

    // Out-of-range values are kept; the table and the dab stay within their bounds.
    Set("Opacity", "300");
    Set("Radius", "1e9");
    Use(GetWetbrush16Tool());
    tool->Header.LoadParam(&tool->Header, nullptr, "b");
    EXPECT_EQ(tool->Opacity, 300);
    EXPECT_EQ(tool->Radius, 1e9);
    // At opacity 300 entry 170 would be 170 * 3 = 510; it is held at 255.
    EXPECT_EQ(tool->OpacityTable[170], 255);
    ASSERT_NE(tool->Dab, nullptr);
    // 2 * 1000 + 1: the dab is built as for radius 1000 although Radius itself stays 1e9.
    EXPECT_EQ(tool->Dab->width, 2001);
}

TEST_F(BrushParams, ResetKeepsTheDrawModeOnly)
{
    for (Factory make : {GetAirbrush16Tool, GetWetbrush16Tool, GetPencilbrush16Tool}) {
        Use(make());
        // Moves the settings away from their defaults first, so that a field the reset forgot
        // would show.
        Cmd("size 3 power 9 opacity 9 aspect 9 angle 9 step 0 dry 1 gradient 1 con_size Wheel");
        tool->Header.DrawMode = 4;
        tool->Profile->InsertPoint(0.5, 0.2);
        tool->Header.ResetParam(&tool->Header);
        EXPECT_EQ(tool->Radius, tool->Kind->radius);
        EXPECT_EQ(tool->Power, tool->Kind->power);
        EXPECT_EQ(tool->Opacity, tool->Kind->opacity);
        EXPECT_EQ(tool->Aspect, 100);
        EXPECT_EQ(tool->StepOn, 1);
        // The three values are joined with OR, so one comparison proves that all of them are zero.
        EXPECT_EQ(tool->Dry | tool->Header.UseGradient | tool->ConSize, 0);
        // The point inserted above is gone and only the two of the default curve are left.
        EXPECT_EQ(tool->Profile->Count(), 2);
        EXPECT_EQ(tool->Header.DrawMode, 4);
        unsigned char table[256];
        // The expected table is built by the kind's own function, so the check holds for each
        // brush whatever the shape of its table.
        tool->Kind->fillTable(table, tool->Opacity);
        EXPECT_EQ(std::memcmp(table, tool->OpacityTable, 256), 0);
    }
}

} // namespace
