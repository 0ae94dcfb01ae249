/*
 * Checks the export of a motion path to KXMO text files. The fixture builds one path named walk,
 * the tests key it through Position or the list's own calls, and the results are read either as
 * text from KXMotionText or as files from WriteKXFiles and WriteKXMotionPath. The last of these
 * runs a dialog, so a test queues the answering key before calling it. Options live in the shared
 * KxParam(), which SetUp resets ahead of the path's creation.
 */
#include "framefixture.h"

#include "keyframes/kxexport.h"

#include <filesystem>

namespace {

class ExportTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // KxParam() refers to one object that outlives a test, and flipX survives an export, so
        // without this reset the outcome would depend on which test ran before.
        KxParam() = cKxParam();
        mPath = kfCreateKeyFrame("walk");
        ASSERT_NE(mPath, nullptr);
    }
    void Position(double frame, double x, double y)
    {
        KeyList* l = mPath->list;
        // The list must stand at the frame first, because setval puts its key at the current
        // position.
        l->ops.changepos(l, frame, 0);
        l->ops.setval(l, kPathPosition, x, y, 0.0);
    }
    cKxParam Defaults() const
    {
        cKxParam o;
        o.originX = 360;
        o.originY = 288;
        return o;
    }
    // The key lines of channel c of a motion text.
    static std::vector<std::string> Keys(std::string const& text, int channel)
    {
        // A channel that is not in the text gives an empty vector: both searches then start at
        // npos and find nothing. Indexing the result is therefore valid just for channels known to
        // have keys.
        std::vector<std::string> out;
        // The newline belongs to the search text, so that channel 1 does not match the start of a
        // channel 10.
        std::size_t at = text.find("Channel " + std::to_string(channel) + "\n");
        std::size_t const end = text.find("}", at);
        while ((at = text.find("  Key ", at)) != std::string::npos && at < end) {
            std::size_t const eol = text.find('\n', at);
            // Six characters are skipped, the length of the marker with its two leading blanks,
            // which leaves value, time, shape and the trailing zeros.
            out.push_back(text.substr(at + 6, eol - at - 6));
            at = eol;
        }
        return out;
    }
    KeyFrame* mPath = nullptr;
};

} // namespace

TEST_F(ExportTest, AQueuedReturnConfirmsAndTheMotionFileIsWritten)
{
    Position(0, 360, 288);
    Position(25, 0, 0);
    nQueued::Key(0x24, 13);
    std::string const name = mFolder / "walk.mot";
    ASSERT_EQ(WriteKXMotionPath(mPath->list, name.c_str()), 1);
    // The origin (360, 288) becomes 0 and the corner (0, 0) becomes -0.5 in x, that is (0 - 360) /
    // 720. Flipped y gives +0.5 there, and also the -0.000000 at the origin. Frame 25 at 25 frames
    // per second is time 1. The text is compared whole, so a change of spacing or of number format
    // fails here too.
    EXPECT_EQ(mFolder.ReadFile("walk_motion.mot"),
              "KXMO\n3\n\nNumChannels 3\n"
              "Channel 0\n{ Envelope\n  2\n"
              "  Key 0.000000 0.000000 3 0 0 0 0 0 0\n  Key -0.500000 1.000000 3 0 0 0 0 0 0\n"
              "  Behaviors 1 1\n}\n"
              "Channel 1\n{ Envelope\n  2\n"
              "  Key -0.000000 0.000000 3 0 0 0 0 0 0\n  Key 0.500000 1.000000 3 0 0 0 0 0 0\n"
              "  Behaviors 1 1\n}\n"
              "Channel 2\n{ Envelope\n  2\n"
              "  Key 0.000000 0.000000 3 0 0 0 0 0 0\n  Key 0.000000 1.000000 3 0 0 0 0 0 0\n"
              "  Behaviors 1 1\n}\n");
    EXPECT_FALSE(std::filesystem::exists(mFolder / "walk_updown.mot"));

    // Escape cancels: nothing is written.
    nQueued::Key(0x35, 27);
    EXPECT_EQ(WriteKXMotionPath(mPath->list, (mFolder / "run.mot").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(mFolder / "run_motion.mot"));
}

TEST_F(ExportTest, OriginScaleUnitsAndAxes)
{
    Position(0, 0, 0);
    Position(5, 720, 576);
    struct Case {
        char const* what;
        int flipY, aspect, unit;
        double scaleX;
        char const* x0;
        char const* y0;
        char const* x1;
    };
    // Worked for the first key at (0, 0): y is 288 / 576 = 0.5 when flipped, and aspect multiplies
    // it by 576 / 720 to give 0.4. Unit 5 multiplies by 1000, and scaleX 2 doubles x alone, hence
    // -1000 beside 500. The second key at frame 5 has time 5 / 25 = 0.2.
    for (Case c : {Case{"defaults", 1, 0, 4, 1.0, "-0.500000", "0.500000", "0.500000"},
                   Case{"flip y off", 0, 0, 4, 1.0, "-0.500000", "-0.500000", "0.500000"},
                   Case{"aspect", 1, 1, 4, 1.0, "-0.500000", "0.400000", "0.500000"},
                   Case{"unit 5, scale 2", 1, 0, 5, 2.0, "-1000.000000", "500.000000", "1000.000000"}}) {
        cKxParam o = Defaults();
        o.flipY = c.flipY;
        o.aspect = c.aspect;
        o.unit = c.unit;
        o.scaleX = c.scaleX;
        std::string const text = KXMotionText(mPath->list, 0, o, 720, 576, 25);
        EXPECT_EQ(Keys(text, 0)[0], std::string(c.x0) + " 0.000000 3 0 0 0 0 0 0") << c.what;
        EXPECT_EQ(Keys(text, 1)[0], std::string(c.y0) + " 0.000000 3 0 0 0 0 0 0") << c.what;
        EXPECT_EQ(Keys(text, 0)[1], std::string(c.x1) + " 0.200000 3 0 0 0 0 0 0") << c.what;
    }
    // The exact value matters: it is a double just below 1e-9, so writing the factor as 1e-9 would
    // fail both checks. An index of 9 falls back to the factor 1.
    EXPECT_EQ(KXUnitFactor(0), 9.999999999999999e-10);
    EXPECT_LT(KXUnitFactor(0), 1e-9);
    EXPECT_EQ(KXUnitFactor(9), 1.0);
}

TEST_F(ExportTest, OneFilePerChosenChannelGroup)
{
    KeyList* l = mPath->list;
    for (int f : {0, 3}) {
        l->ops.changepos(l, f, 0);
        l->ops.setval(l, kPathPen, f == 0 ? 1 : 0);
    }
    cKxParam o = Defaults();
    // This mask selects the updown and pressure files and leaves out the motion file.
    o.channels = 2 | 4;
    ASSERT_EQ(WriteKXFiles(l, mFolder / "walk", o, 720, 576, 25), 1);
    EXPECT_FALSE(std::filesystem::exists(mFolder / "walk_motion.mot"));
    std::string const updown = mFolder.ReadFile("walk_updown.mot");
    EXPECT_NE(updown.find("NumChannels 1\nChannel 0\n"), std::string::npos);
    // Pen states are written as whole numbers with shape 4, where positions have six decimals and
    // shape 3. Frame 3 gives 3 / 25 = 0.12.
    EXPECT_EQ(Keys(updown, 0), (std::vector<std::string>{"1 0.000000 4 0 0 0 0 0 0", "0 0.120000 4 0 0 0 0 0 0"}));
    // A channel without keys still gets a whole block.
    EXPECT_EQ(mFolder.ReadFile("walk_pressure.mot"),
              "KXMO\n3\n\nNumChannels 1\nChannel 0\n{ Envelope\n  1\n  Key 0 0 0 0 0 0 0 0 0\n"
              "  Behaviors 1 1\n}\n");

    // A file the user keeps is skipped; the others are written.
    mFolder.WriteFile("walk_updown.mot", "mine");
    mHeard.KeepFiles([](char const* name) { return std::string(name).find("updown") != std::string::npos ? 1 : 0; });
    // The pressure file from the first export has to go, or its presence below would not show that
    // the second export wrote it.
    std::filesystem::remove(mFolder / "walk_pressure.mot");
    EXPECT_EQ(WriteKXFiles(l, mFolder / "walk", o, 720, 576, 25), 1);
    EXPECT_EQ(mFolder.ReadFile("walk_updown.mot"), "mine");
    EXPECT_TRUE(std::filesystem::exists(mFolder / "walk_pressure.mot"));
    // A file that cannot be made stops the export with a warning.
    EXPECT_EQ(WriteKXFiles(l, mFolder / "none/walk", o, 720, 576, 25), 0);
    EXPECT_NE(Warned().find("none/walk_updown.mot"), std::string::npos);
}

TEST_F(ExportTest, ChosenNamesAndTheOptionsThatCarryOver)
{
    struct Case {
        char const* name;
        char const* base;
    };
    // One .mot ending is removed in either letter case, then a known channel suffix. A second .mot
    // stays in the name, and a name that is nothing but a suffix leaves an empty base.
    for (Case c : {Case{"walk.mot", "walk"}, Case{"walk_motion.mot", "walk"}, Case{"w_FingerWheel.MOT", "w"},
                   Case{"walk", "walk"}, Case{"_speed.mot", ""}, Case{"a.mot.mot", "a.mot"}})
        EXPECT_EQ(KXBaseName(c.name), c.base) << c.name;

    // Flip x stays from one export to the next; the rest is reset.
    KxParam().flipX = 1;
    KxParam().flipY = 0;
    KxParam().aspect = 1;
    // Escape ends the export without files, yet the options have already been reset by then, which
    // is what the next checks look at.
    nQueued::Key(0x35, 27);
    EXPECT_EQ(WriteKXMotionPath(mPath->list, (mFolder / "a.mot").c_str()), 0);
    EXPECT_EQ(KxParam().flipX, 1);
    EXPECT_EQ(KxParam().flipY, 1);
    EXPECT_EQ(KxParam().aspect, 0);
    EXPECT_EQ(KxParam().originX, 360.0);

    // A name too long for every derived name is refused before anything runs.
    std::string const longName = mFolder / (std::string(4080 - mFolder.Path().size(), 'n') + ".mot");
    EXPECT_EQ(WriteKXMotionPath(mPath->list, longName.c_str()), 0);
    EXPECT_FALSE(Warned().empty());
}
