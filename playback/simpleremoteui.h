// The transport bar of a project display window: the playback controller's
// buttons, rate popup, marks and time bar in the window's button row.
#pragma once

#include "playback/remotepanel.h"

struct HReq;
class PopTool;

class cSimpleRemoteUI : public cRemotePanel {
public:
    // Gadget ids.
    enum : int {
        kAudio = 1, kLoop = 2, kFirst = 3, kPrevImage = 4, kPlay = 5, kStop = 6, kNextImage = 7, kLast = 8,
        kNextKey = 9, kPrevKey = 10, kSpeed = 11, kTimeLine = 12, kMarkInOn = 13, kTakeMarkIn = 14,
        kMarkIn = 15, kMarkOutOn = 16, kTakeMarkOut = 17, kMarkOut = 18, kFlip = 19,
    };
    // The rates of the speed popup, ended by 0.
    static double const sSpeed[];

    // Fills the requester area with the bar and takes over its messages; the
    // bar deletes itself when the area closes.
    cSimpleRemoteUI(cRemoteControl* remote, HReq* req);
    ~cSimpleRemoteUI() override;

    void RefreshFPS() override;

    // The speed popup's lines; initial is the line under the pointer.
    void SpeedLines(PopTool& pop, int& initial) const;
    // Acts on the popup's answer (-1: nothing).
    void SpeedAnswer(int id);
    void PopupSpeed();

private:
    void OpenUI();
    void OwnDown(AIGadgetMsg* m) override;
};
