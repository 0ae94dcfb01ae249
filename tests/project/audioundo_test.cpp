/*
 * Checks that undo and redo of sound track changes bring the project's sound and its start time
 * back and forth. Each test first makes the change itself, then records it with the matching
 * MakeUndo call, and then steps through the undo list with ULUndo and ULRedo. The fixture gives
 * every test a new project and a short WAV file, and shuts down both project and undo list
 * afterwards.
 */
#include "project/audioundo.h"

#include "platform/soundsequence.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/wavfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AudioUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(cMultiProject::Current(), nullptr);
        mProject = MultiProject_NewEx(8, 4, "audio", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        mPath = mFolder / "s.wav";
        ASSERT_TRUE(WriteWav(mPath, 1, 8000, 8, std::vector<int>(800, 128)));
    }
    void TearDown() override
    {
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
    }
    cMultiProject* mProject = nullptr;
    TempFolder mFolder;
    std::string mPath;
};

} // namespace

TEST_F(AudioUndo, MovedTrackSwapsItsStart)
{
    ASSERT_EQ(nProjectHooks::LPFastLoadSound(mProject, mPath.c_str(), 1.0), 1);
    mProject->mSoundStart = mProject->mSound->offset = 2.5;
    // The record takes the old start, 1.0, after the move is done. Undo has to keep 2.5 in
    // exchange, or redo could not return to it.
    MakeUndoMoveAudio(mProject, 1.0);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(mProject->mSoundStart, 1.0);
    EXPECT_EQ(mProject->mSound->offset, 1.0);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(mProject->mSoundStart, 2.5);
    EXPECT_EQ(mProject->mSound->offset, 2.5);
}

TEST_F(AudioUndo, LoadedAndFreedTracksComeAndGo)
{
    ASSERT_EQ(nProjectHooks::LPFastLoadSound(mProject, mPath.c_str(), 0.5), 1);
    MakeUndoAllocAudio(mPath.c_str(), 0.5);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(mProject->mSound, nullptr);
    ASSERT_EQ(ULRedo(), 1);
    ASSERT_NE(mProject->mSound, nullptr);
    EXPECT_STREQ(mProject->mSound->fileName, mPath.c_str());
    EXPECT_EQ(mProject->mSoundStart, 0.5);

    nProjectHooks::LPFastFreeSound();
    // The sound is already gone, so the path and start passed here are what undo loads it again
    // from.
    MakeUndoFreeAudio(mPath.c_str(), 0.5);
    ASSERT_EQ(ULUndo(), 1);
    ASSERT_NE(mProject->mSound, nullptr);
    EXPECT_EQ(mProject->mSound->offset, 0.5);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(mProject->mSound, nullptr);
}
