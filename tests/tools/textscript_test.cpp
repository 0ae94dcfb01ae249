/*
 * Drives the text tool by script lines and by setter calls, and compares what they answer with
 * what the record then holds. A line goes through Cmd to TextToolCMD, which answers a known word
 * with the value before it and stores the new one. The backup word turns the settings into a line
 * that the same parser reads back. The setters reach the tool through a drawing context instead
 * and answer the old value as a number. Settings carry over from line to line within a test, so
 * the order of the calls matters.
 */
#include "core/limits.h"
#include "textfixture.h"

#include "project/himage.h"
#include "tools/custombrush/textscript.h"
#include "tools/custombrush/textsetters.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// The tool is the one of the current page's drawing context, as the script
// command leaves it.
class TextScriptTest : public TextToolTest {
protected:
    void SetUp() override
    {
        // The base makes mTool, so it has to run before the global context can be given it.
        TextToolTest::SetUp();
        HImage.ToolCtx.Tool = mTool;
    }
    void TearDown() override
    {
        // The global context lets go of the tool before the base deletes it, so it is never left
        // with a dangling pointer.
        HImage.ToolCtx.Tool = nullptr;
        TextToolTest::TearDown();
    }
    // Runs one line and gives back the reply. The buffer starts full of '#', so the end of the
    // string must come from the command itself.
    std::string Cmd(std::string const& line)
    {
        std::vector<char> reply(8192, '#');
        TextToolCMD(mTool, line.c_str(), reply.data(), static_cast<int>(reply.size()));
        return reply.data();
    }
};

TEST_F(TextScriptTest, WordsAnswerTheValueBeforeAndApplyTheirs)
{
    mText->OpacityOn = 1;
    mText->Opacity = 50;
    EXPECT_EQ(Cmd("opacity 0"), "opacity 50 ");
    // The value given is limited on the way in: 0 becomes 1, and 250 becomes 100 below. The reply
    // to the next line shows the limited value.
    EXPECT_EQ(mText->Opacity, 1);
    EXPECT_EQ(Cmd("OPACITY 250"), "opacity 1 ");
    EXPECT_EQ(mText->Opacity, 100);
    EXPECT_EQ(Cmd("opacity off"), "opacity 100 ");
    EXPECT_EQ(mText->OpacityOn, 0);
    EXPECT_EQ(mText->Opacity, 100) << "off keeps the value";

    // An option that is off answers both pieces.
    mText->OutlineOn = 0;
    mText->Outline = 2;
    EXPECT_EQ(Cmd("outline off"), "outline 2 outline off ");
    // A number switches the option on, yet the reply still says off, as it describes the state
    // before.
    EXPECT_EQ(Cmd("outline -4"), "outline 2 outline off ");
    EXPECT_EQ(mText->OutlineOn, 1);
    EXPECT_EQ(mText->Outline, -4) << "the stored value is kept as given";
    EXPECT_EQ(mText->Stamp, 0) << "an effect takes the image path";

    // The lines run in order on one tool. "size 0.1" stores 0.5, which the next reply shows; "step
    // 0" switches the step off but keeps 50, so "step -3" answers 50 and off. The last line resets
    // before it reads size, so it answers 50 and not the 20 set by "sizes 20".
    struct Case {
        char const* line;
        char const* reply;
    } const cases[] = {
        {"size 0.1", "size 50.000000 "},
        {"sizes 20", "size 0.500000 "},
        {"tracking 80 italics 10", "track 100.000000 track off italic 50.000000 italic off "},
        {"spaces 3 glows 4 animation loop", ""},
        {"step 0", "step 50.000000 "},
        {"step -3", "step 50.000000 step off "},
        {"border_colour 300 -5 7", "border_col 255 0 0 "},
        {"glow_col 40", "glow_col 0 255 0 "},
        {"letter off", "letter 1 "},
        {"anim PING-PONG", "anim Once "},
        {"anim nonsense", "anim Ping-Pong "},
        {"nonsense 5 text \"two words\"", "string \"Velmora\" "},
        {"reset 1 size 20", "size 50.000000 "},
    };
    mText->Size = 50;
    for (Case const& c : cases)
        EXPECT_EQ(Cmd(c.line), c.reply) << c.line;
}

// Shows where the words left the record: a negative step becomes 0 yet switches the step on,
// colour parts are limited to 0 to 255, and a single number serves for red, green and blue.
TEST_F(TextScriptTest, SettingsAfterTheWords)
{
    Cmd("step -3 border_col 300 -5 7 letter off anim ping-pong string \"two words\" glow_col 40");
    EXPECT_EQ(mText->StepON, 1);
    EXPECT_EQ(mText->StepVAL, 0.0);
    EXPECT_EQ(mText->BorderColor, nPixel::Make(255, 255, 0, 7));
    EXPECT_EQ(mText->GlowColor, nPixel::Make(255, 40, 40, 40));
    EXPECT_EQ(mText->Letter, 0);
    EXPECT_EQ(mText->Loop, 2);
    EXPECT_EQ(TextToolText(mText), cWString(L"two words"));
    Cmd("step off font \"No Such Font\" con_size pressure");
    EXPECT_EQ(mText->StepON, 0);
    EXPECT_EQ(mText->StepVAL, 0.0);
    // An unknown font name leaves the font as it was, and the words after it are still carried
    // out.
    EXPECT_STREQ(mText->FontEntry->Name, "DejaVu Sans");
    EXPECT_NE(mText->ConSize, 0);
}

// Changes many settings, takes a backup, resets, and runs the backup as a line. Comparing two
// backup texts covers every word in them without naming each field.
TEST_F(TextScriptTest, BackupRestoresEveryWordItHolds)
{
    Cmd("size 33 opacity 70 outline 3 outline off border 4 smooth 2 letter 0 border_col 1 2 3 glow_col 4 5 6 "
        "glow 7 glow off aspect 120 space 5 space off angle 30 italic 12 track 90 step 25 font \"dejavu serif\" "
        "string \"A text\" anim random con_size pressure con_angle tilt");
    std::string const backup = Cmd("  BACKUP  ");
    ASSERT_EQ(backup.rfind("vl_texttool mode \"", 0), 0u) << backup;
    EXPECT_NE(backup.find("font \"DejaVu Serif\" "), std::string::npos) << backup;
    EXPECT_EQ(Cmd("backup now"), "") << "backup with another token is no backup";

    Cmd("reset 0 font \"DejaVu Sans\"");
    // The settings must really differ at this point, or the restore below would prove nothing.
    ASSERT_NE(Cmd("backup"), backup);
    // TextToolCMD takes the words after the command's name, so the name is cut off first.
    Cmd(backup.substr(std::string("vl_texttool ").size()));
    EXPECT_EQ(Cmd("backup"), backup);

    // Without a reply buffer nothing is written and nothing breaks.
    EXPECT_EQ(TextToolCMD(mTool, "backup", nullptr, 0), 1);
    EXPECT_EQ(TextToolCMD(mTool, "size 40", nullptr, 0), 1);
    EXPECT_EQ(mText->Size, 40.0);
}

TEST_F(TextScriptTest, RepliesTokensAndTextsAreCutToFit)
{
    char small[16];
    std::memset(small, '#', sizeof small);
    // The size passed is 12 in a block of 16: eleven characters and the terminator fit, and the
    // byte after them must keep its '#'.
    TextToolCMD(mTool, "backup", small, 12);
    EXPECT_EQ(std::strlen(small), 11u);
    EXPECT_EQ(small[12], '#');

    std::string const huge(10000, 'x');
    Cmd("string " + huge);
    EXPECT_EQ(TextToolText(mText).Length(), nLimits::kTextChars);
    std::string const reply = Cmd("string y");
    // The reply carries the previous text, already cut to the limit, between the quotes of an
    // otherwise empty reply.
    EXPECT_EQ(reply.size(), std::string("string \"\" ").size() + nLimits::kTextChars);

    // Another tool's record is never read or written as a text tool.
    NewTool other{};
    FillDefaultTool(&other);
    char out[64] = "untouched";
    EXPECT_EQ(TextToolCMD(&other, "size 10", out, sizeof out), 0);
    // The refusal still ends the reply buffer as an empty string, so a caller never reads old
    // contents.
    EXPECT_STREQ(out, "");
}

TEST_F(TextScriptTest, SettersSwitchOnAndAnswerTheValueBefore)
{
    mText->SpaceOn = 0;
    mText->Space = 7;
    // An option that is off answers 0 whatever value it holds, here 7. The call switches it on, so
    // the next one answers 4.
    EXPECT_EQ(TextTool_SetSpace(&mCtx, 4.0), 0.0);
    EXPECT_EQ(mText->SpaceOn, 1);
    EXPECT_EQ(TextTool_SetSpace(&mCtx, 5.0), 4.0);

    mText->Size = 30;
    EXPECT_EQ(TextTool_SetSize(&mCtx, 0.2), 30.0);
    EXPECT_EQ(mText->Size, 0.5);
    // A NaN leaves the size at 0.5, so it can't get into the matrix.
    EXPECT_EQ(TextTool_SetSize(&mCtx, std::nan("")), 0.5);
    EXPECT_EQ(mText->Size, 0.5);

    mText->RotateOn = 0;
    // The angle goes in as radians but is stored and answered in degrees.
    TextTool_SetRotate(&mCtx, M_PI / 2);
    EXPECT_NEAR(mText->Rotate, 90.0, 1e-9);
    EXPECT_NEAR(TextTool_SetRotate(&mCtx, 0.0), 90.0, 1e-9);

    mText->BorderOn = 0;
    TextTool_SetBorderColor(&mCtx, 300, -1, 0);
    // The setter keeps the low byte of each part, 300 - 256 = 44 and -1 as 255, whereas the script
    // word limits them to 0 and 255.
    EXPECT_EQ(mText->BorderColor, nPixel::Make(255, 44, 255, 0));
    EXPECT_EQ(mText->BorderOn, 1);
    EXPECT_EQ(TextTool_SetOutline(&mCtx, -3), 0);
    EXPECT_EQ(mText->Outline, -3);
    EXPECT_EQ(mText->Stamp, 0);

    // With another tool in the context nothing is written.
    NewTool other{};
    FillDefaultTool(&other);
    mCtx.Tool = &other;
    EXPECT_EQ(TextTool_SetSize(&mCtx, 80), 0.0);
    EXPECT_EQ(TextTool_SetGlow(&mCtx, 9), 0);
    EXPECT_EQ(TextTool_StringSize(&mCtx, "abc"), 0.0);
    // The text tool goes back into the context, so the last check measures with a real font.
    mCtx.Tool = mTool;
    EXPECT_EQ(mText->Size, 0.5);
    EXPECT_EQ(mText->GlowOn, 0);
    EXPECT_GT(TextTool_StringSize(&mCtx, "abc"), TextTool_StringSize(&mCtx, "a"));
}
