// What the remote-control window (remotemainui.h) and the display windows'
// transport bars (simpleremoteui.h) share: a requester showing the
// controller's audio and loop switches, play button and marks, transport
// buttons laid out from a table, and the answers to the presses both have.
// Each panel adds its own gadgets through the hooks.
#pragma once

#include "playback/remoteui.h"

struct AIGadgetMsg;
struct HReq;
struct MenuImage;

class cRemotePanel : public cRemoteUI {
public:
    // The gadgets both panels have.
    struct sIds {
        int audio, loop, flip, first, prevImage, play, stop, nextImage, last, nextKey, prevKey;
        int markInOn, takeMarkIn, markIn, markOutOn, takeMarkOut, markOut;
    };

    void RefreshLoop() override;
    void RefreshAudio() override;
    void RefreshMark() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    bool MsgFilter(AIGadgetMsg* msg) override;

    HReq* Req() const { return mReq; }

protected:
    cRemotePanel(cRemoteControl* remote, sIds const& ids, HReq* req);

    // The panel's requester, answering through the panel (null: none).
    void Attach(HReq* req);
    // The message function of a panel's requester.
    static int Fonc(HReq* req, int msg, void* data);

    // A transport button at (dx + x, y), w wide: a toggle or an action button.
    struct sTransport {
        int id, x, y;
        MenuImage* icon;
        int help;
        char const* action;
        bool repeat, toggle;
    };
    void AddTransport(sTransport const* buttons, int count, int dx, int w);

    // The panel's own: what it keeps as its requester closes, a field of its
    // own typed as a frame, its gadgets pressed, released and stepped.
    virtual void Closing() {}
    virtual bool FrameField(int) const { return false; }
    virtual void OwnDown(AIGadgetMsg*) {}
    virtual void OwnUp(AIGadgetMsg*) {}
    virtual void OwnSlider(AIGadgetMsg*) {}

    HReq* mReq;
    sIds const mIds;

private:
    int ReqFonc(HReq* req, int msg, void* data);
    // The presses both panels answer alike; false for the others.
    bool Down(int id);
    bool Up(int id);
};
