// The stroke shape mode: the keys each stroke records, the pen states, the
// optional channels, undo rewinding the recording, and the end of a recording.
#include "pagefixture.h"
#include "recordingtool.h"

#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "project/undolist.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"
#include "tools/strokeshape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Piece {
    double ax, ay, cx, cy, bx, by;
    int first;
};
std::vector<Piece> gPieces;

// Receives the finished recording. The count starts at -1 so that the 0 an escape reports can be
// told from no report at all.
struct Result : cStrokeResult {
    KeyFrame* path = nullptr;
    int count = -1;
    void StrokeResult(KeyFrame* p, int n) override
    {
        path = p;
        count = n;
    }
};

// Records strokes into a key frame while gPieces collects what the tool paints. The key frame
// comes back through result when a recording ends, and the fixture deletes it from there.
class StrokeShape : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        gPieces.clear();
        rec.tool.Spline = [](ToolContext*, cPointDevice* a, cPointDevice* c, cPointDevice* b, int first) {
            gPieces.push_back({a->X, a->Y, c->X, c->Y, b->X, b->Y, first});
        };
        path = kfAllocKeyFrame("");
        ASSERT_NE(path, nullptr);
    }
    void TearDown() override
    {
        // The mode is taken out while it is still the current one, before the pointers to it are
        // cleared.
        if (mode && HImage.CurrentShape == mode)
            InstallMetaFoncDraw(nullptr);
        HImage.CurrentShape = HImage.SetAsideShape = nullptr;
        // Null when no path has come back, and deleting null does nothing.
        delete result.path;
        HImage.ToolCtx.Tool = nullptr;
        PageTest::TearDown();
    }
    void Begin(bool realTime)
    {
        // The user's mode, which the recording sets aside.
        if (!HImage.CurrentShape) {
            // Made only when there is no current mode, so a second Begin in the same test keeps
            // the one already there.
            HImage.CurrentShape = InitNewDraw();
            HImage.CurrentShape->Context = &HImage.ToolCtx;
        }
        mode = InitNewStrokeShape(path, &result, realTime);
        InstallMetaFoncDraw(mode);
        HImage.ToolCtx.Tool = &rec.tool;
    }
    // A negative pressure means that the sample has no pressure channel, which differs from a
    // pressure of 0.
    void Send(double x, double y, unsigned buttons, double pressure = -1)
    {
        cPointDevice d = At(x, y);
        d.Buttons = buttons;
        if (pressure >= 0) {
            d.Channels[cPointDevice::Pressure].Present = true;
            d.Channels[cPointDevice::Pressure].Value = pressure;
        }
        mode->Event(mode, &d);
    }
    // Lists where the keys of one channel lie. Without real time they are plain counts, so 0, 1, 2
    // means three samples recorded in a row.
    std::vector<double> Positions(int id) const
    {
        std::vector<double> out;
        for (int k = 0; k < kl_getnumkeys(path->list, id); ++k)
            out.push_back(kl_getkeypos(path->list, id, k));
        return out;
    }
    RecordingTool rec;
    KeyFrame* path = nullptr;
    NewFoncDraw* mode = nullptr;
    Result result;
};

TEST_F(StrokeShape, AClickRecordsPressAndReleaseAndPaintsOneFirstPiece)
{
    Begin(false);
    // Moving with the button up records nothing: the two keys below belong to the press and the
    // release.
    Send(5, 5, 0);
    Send(7, 3, 1);
    Send(7, 3, 0);
    EXPECT_EQ(Positions(kPathPosition), (std::vector<double>{0, 1}));
    EXPECT_EQ(Positions(kPathPen), (std::vector<double>{0, 1}));
    ASSERT_EQ(gPieces.size(), 1u);
    EXPECT_EQ(gPieces[0].first, 1);
    EXPECT_DOUBLE_EQ(gPieces[0].ax, 7);
    EXPECT_DOUBLE_EQ(gPieces[0].bx, 7);
    mode->FoncShutDown(mode);
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(result.count, 2);
}

TEST_F(StrokeShape, ADragRecordsMidpointKeysAndOnlyPresentChannels)
{
    Begin(false);
    // The press makes key 0, the third sample key 1 and the release key 2. Pressure has keys at 0
    // and 1 only, as the release comes without it.
    Send(0, 0, 1, 0.5);
    Send(2, 0, 1);       // only starts the drag
    Send(4, 0, 1, 0.75); // the midpoint key between 2 and 4
    Send(6, 0, 0);
    EXPECT_EQ(StrokeModeCount(), 3);
    EXPECT_EQ(Positions(kPathPosition), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(Positions(kPathPen), (std::vector<double>{0, 2})) << "no pen key for drag keys";
    EXPECT_EQ(Positions(kPathPressure), (std::vector<double>{0, 1})) << "keys only where the sample has it";
    ASSERT_EQ(gPieces.size(), 2u);
    // Pieces end at midpoints as well: between the samples at 4 and 6 that is 5.
    EXPECT_DOUBLE_EQ(gPieces[1].bx, 5);
}

TEST_F(StrokeShape, UndoRewindsTheRecordingAndTheNextPressOverwrites)
{
    Begin(false);
    Send(0, 0, 1);
    Send(0, 0, 0);
    Send(3, 3, 1);
    Send(3, 3, 0);
    EXPECT_EQ(StrokeModeCount(), 4);
    // Undo takes back one whole stroke, so two keys go, and the position returns to 2, where the
    // next press will record.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(StrokeModeCount(), 2);
    EXPECT_DOUBLE_EQ(StrokeModePosition(), 2);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(StrokeModeCount(), 4);
    ASSERT_EQ(ULUndo(), 1);
    Send(9, 9, 1);
    Send(9, 9, 0);
    // The new stroke takes over positions 2 and 3 from the undone one; appended instead, it would
    // have landed on 4 and 5.
    EXPECT_EQ(Positions(kPathPosition), (std::vector<double>{0, 1, 2, 3}));
    mode->FoncShutDown(mode);
    EXPECT_EQ(result.count, 4);
    // A finished recording's strokes no longer move its position.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(result.count, 4);
}

TEST_F(StrokeShape, EndingMidStrokeDropsItsKeysAndEscapeHandsBackNothing)
{
    Begin(false);
    Send(0, 0, 1);
    Send(0, 0, 0);
    // This stroke gets no release, so shutting down removes its keys and leaves the two of the
    // first click.
    Send(4, 4, 1);
    Send(5, 4, 1);
    Send(6, 4, 1);
    mode->FoncShutDown(mode);
    EXPECT_EQ(Positions(kPathPosition), (std::vector<double>{0, 1})) << "the unfinished stroke is trimmed";
    // The first path came back through result, so it is freed before result is overwritten and a
    // new path is made for the second recording.
    delete result.path;
    result = Result{};
    path = kfAllocKeyFrame("");
    Begin(false);
    Send(0, 0, 1);
    mode->FoncAbort(mode);
    EXPECT_EQ(result.count, 0);
}

TEST_F(StrokeShape, RealTimeUndoWithoutAFrameRateKeepsPositionsFinite)
{
    // A project holds no rate of 0: the rate stays.
    EXPECT_FALSE(mProject->mFrameRate.Set(0));
    Begin(true);
    Send(0, 0, 1);
    Send(0, 0, 0);
    ASSERT_EQ(ULUndo(), 1);
    Send(2, 2, 1);
    Send(2, 2, 0);
    // isfinite rejects both infinity and NaN, the outcomes of dividing by a rate of zero. The
    // stroke after the undo is checked too, since its keys start from the rewound position.
    EXPECT_TRUE(std::isfinite(StrokeModePosition()));
    for (double p : Positions(kPathPosition))
        EXPECT_TRUE(std::isfinite(p));
}

} // namespace
