// The floating remote-control window: at most one, showing the current
// project's playback controller, with its time bar, the transport buttons, the
// rate toggles and the in and out marks.
#pragma once

#include "playback/remotepanel.h"

class cTimeLineButton;

class cRemoteMainUI : public cRemotePanel {
public:
    // Gadget ids.
    enum : int {
        kAudio = 1, kFlip = 2, kLoop = 3, kFirst = 4, kPrevImage = 5, kPlay = 6, kNextImage = 7, kLast = 8,
        kNextKey = 9, kPrevKey = 10, kTimeLine = 12, kMarkInOn = 13, kTakeMarkIn = 14, kMarkIn = 15,
        kMarkOutOn = 16, kTakeMarkOut = 17, kMarkOut = 18, kPosition = 19, kStop = 20, kRate3 = 21,
        kRate30 = 28, kMarkInSlider = 31, kMarkOutSlider = 32,
    };

    // Opens the window on the controller, or points the open one at it.
    static void Open(cRemoteControl* remote);
    static void Close();
    static bool IsOpen() { return smMainUI != nullptr; }
    // Points the open window at the controller.
    static void Set(cRemoteControl* remote);
    static cRemoteMainUI* Window() { return smMainUI; }

    void ChangeRemote(cRemoteControl* remote);

    void RefreshFPS() override;
    void RefreshPosition() override;
    void ScrubbRelease(int) override { RefreshPosition(); }
    void ScrubbMove(int position) override;

    cTimeLineButton* TimeLine() const { return mTimeLine; }

private:
    explicit cRemoteMainUI(cRemoteControl* remote);
    ~cRemoteMainUI() override;

    void OpenUI();
    void ShowPosition(int position);
    void Closing() override;
    bool FrameField(int id) const override { return id == kPosition; }
    void OwnDown(AIGadgetMsg* m) override;
    void OwnUp(AIGadgetMsg* m) override;
    void OwnSlider(AIGadgetMsg* m) override;

    int mX = 200, mY = 200;
    cTimeLineButton* mTimeLine = nullptr; // owned by its sub-requester

    static cRemoteMainUI* smMainUI;
};
