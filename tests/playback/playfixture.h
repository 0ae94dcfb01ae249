// A current project of coloured frames with a recording sound, observer and
// display, for the tests of playback and the previews.
#pragma once

#include "platform/soundsequence.h"
#include "playback/proxy.h"
#include "playback/remotecontrol.h"
#include "playback/remoteui.h"
#include "project/multidisplay.h"
#include "project/playcommand.h"
#include "project/projectdisplay.h"
#include "tests/project/editfixture.h"

#include <string>
#include <vector>

// A sound that records its calls as text.
class cRecordingSound : public cAISoundSequence {
public:
    cRecordingSound() : cAISoundSequence("recording") {}
    bool BeginPlay() override
    {
        calls.push_back("begin");
        return opens;
    }
    int EndPlay() override
    {
        calls.push_back("end");
        return 1;
    }
    int Play(double from, double to) override
    {
        calls.push_back("play " + Num(from) + " " + Num(to));
        return 1;
    }
    int PlayFX(double from, double to, double length) override
    {
        calls.push_back("fx " + Num(from) + " " + Num(to) + " " + Num(length));
        return 1;
    }
    // Only the calls that make sound.
    std::vector<std::string> Plays() const
    {
        std::vector<std::string> out;
        for (auto const& c : calls)
            if (c.rfind("play", 0) == 0 || c.rfind("fx", 0) == 0)
                out.push_back(c);
        return out;
    }
    static std::string Num(double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    std::vector<std::string> calls;
    bool opens = true; // false: no sound device can be opened
};

// An observer that records what it was told.
class cRecordingUI : public cRemoteUI {
public:
    explicit cRecordingUI(cRemoteControl* remote) : cRemoteUI(remote) {}
    void RefreshFPS() override { log.push_back("fps"); }
    void RefreshPosition() override { log.push_back("position"); }
    void RefreshField() override { log.push_back("field"); }
    void RefreshLoop() override { log.push_back("loop"); }
    void RefreshAudio() override { log.push_back("audio"); }
    void RefreshMark() override { log.push_back("mark"); }
    void Play() override { log.push_back("play"); }
    void Pause() override { log.push_back("pause"); }
    void Stop() override { log.push_back("stop"); }
    void ScrubbDown() override { log.push_back("down"); }
    void ScrubbRelease(int p) override { log.push_back("release " + std::to_string(p)); }
    void ScrubbMove(int p) override
    {
        moves.push_back(p);
        log.push_back("move " + std::to_string(p));
    }
    std::vector<std::string> log;
    std::vector<int> moves;
};

class PlayTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        ::setenv("XDG_CONFIG_HOME", mFolder.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (mRemote)
            mRemote->AutoDelete();
        delete mUI;
        mRemote = nullptr;
        mUI = nullptr;
        ProxyDelete(mProject->mProxy);
        mProject->mProxy = nullptr;
        mProject->mSound = nullptr;
        delete mSound;
        mSound = nullptr;
        if (mDisplay) {
            MultiProject_RemoveDisplay(mDisplay, 0x2);
            delete mDisplay;
            mDisplay = nullptr;
        }
        sCommands.clear();
        EditTest::TearDown();
    }
    // `frames` frames of colours 1, 2, ... shown from frame 0, all layers shown.
    void Frames(int frames)
    {
        mLayer = AnimLayer(nullptr, frames, 1);
        mProject->mCurrentLayer = mLayer;
        mProject->mDisplayMode = 1;
    }
    // The controller with a recording observer (and sound when asked).
    void Controller(bool sound)
    {
        mRemote = new cRemoteControl(mProject);
        mProject->mRemote = mRemote;
        mUI = new cRecordingUI(mRemote);
        mRemote->Loop(true); // the process-wide settings start as at start-up
        mRemote->PlayAudio(true);
        cRemoteControl::FlipDuration(1.0);
        if (sound) {
            mSound = new cRecordingSound;
            mProject->mSound = mSound;
            mProject->mSoundPlayMode = 1;
        }
    }
    // A display that records the playback commands: sub-command, or sub-command
    // and block width for sub-command 1.
    void RecordDisplay()
    {
        mDisplay = new MultiDisplay;
        mDisplay->mProject = mProject;
        mDisplay->mFlags = kDisplayCmdPlay;
        mDisplay->mCommand = [](MultiDisplay*, void* data, int command) {
            if (command == kDisplayCmdPlay)
                sCommands.push_back(static_cast<cPlayDisplayCmd*>(data)->sub);
        };
        MultiProject_AddDisplay(mDisplay);
    }

    cLayer* mLayer = nullptr;
    cRemoteControl* mRemote = nullptr;
    cRecordingUI* mUI = nullptr;
    cRecordingSound* mSound = nullptr;
    MultiDisplay* mDisplay = nullptr;
    static inline std::vector<int> sCommands;
};
