// The time bar of the remote panels: the playable range of a playback
// controller with a tick grid, the current frame as a cursor and the in and out
// marks as coloured handles; the pointer scrubs the frame and drags the marks.
#pragma once

#include "playback/remoteui.h"

struct HReq;
struct RGBABlock;

// The label and tick steps of the grid at a scale (pixels per frame); labels
// at least `spacing` pixels apart (90 with time codes, else 80).
void TimeLineSteps(double scale, int spacing, int& labelStep, int& tickStep);
// The pixels a frame covers (frame - first frames from the left end).
void TimeLineSpan(int frame, int first, double scale, int& x0, int& x1);

class cTimeLineButton : public cRemoteUI {
public:
    // 1 in the remote-control window, 2 in a display window's transport bar, 0
    // labels the grid.
    enum eMode { kLabels = 0, kWindow = 1, kBar = 2 };

    // Fills the sub-requester with the bar and takes over its messages; the
    // gadget deletes itself when the sub-requester closes.
    cTimeLineButton(cRemoteControl* remote, HReq* req, eMode mode);
    ~cTimeLineButton() override;

    void RefreshFPS() override { Draw(); }
    void RefreshPosition() override { Draw(); }
    void RefreshMark() override { Draw(); }
    void ScrubbDown() override { Draw(); }
    void ScrubbMove(int position) override { DrawTimeLineBlock(position); }
    void ScrubbRelease(int position) override { DrawTimeLineBlock(position); }
    bool MsgFilter(AIGadgetMsg* msg) override;

    void DrawTimeLineBlock(int position);
    // Pointer messages of the bar (press 200, move 209, release 201) at (x, y).
    void Press(double x, double y);
    void Move(double x);
    void Release(double x, int buttons);

    double Scale() const { return mScale; }
    int CursorLeft() const { return mCursor[0]; }
    int CursorRight() const { return mCursor[1]; }
    int MarkInLeft() const { return mMarkIn[0]; }
    int MarkInRight() const { return mMarkIn[1]; }
    int MarkOutLeft() const { return mMarkOut[0]; }
    int MarkOutRight() const { return mMarkOut[1]; }
    RGBABlock* Block() const { return mBlock; }

    static int TimeLineFonc(HReq* req, int msg, void* data);

private:
    void Draw();
    void OpenUI();
    int First() const;
    int Factor() const;

    HReq* mReq;
    eMode mMode;
    double mScale = 0.0;
    RGBABlock* mBlock = nullptr; // gadget 1's picture, owned by the gadget
    int mCursor[2] = {0, 0};
    int mMarkIn[2] = {0, 0};
    int mMarkOut[2] = {0, 0};
};
