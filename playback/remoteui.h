// An observer of a playback controller: the remote-control window, the display
// windows' transport bars and the time-line gadgets. It registers with its
// controller and hears of every change through these operations.
#pragma once

class cRemoteControl;
struct AIGadgetMsg;

class cRemoteUI {
public:
    explicit cRemoteUI(cRemoteControl* remote);
    virtual ~cRemoteUI();
    cRemoteUI(cRemoteUI const&) = delete;
    cRemoteUI& operator=(cRemoteUI const&) = delete;

    virtual void RefreshFPS() {}
    virtual void RefreshPosition() {}
    virtual void RefreshField() {}
    virtual void RefreshLoop() {}
    virtual void RefreshAudio() {}
    virtual void RefreshMark() {}
    virtual void Play() {}
    virtual void Pause() {}
    virtual void Stop() {}
    virtual void ScrubbDown() {}
    virtual void ScrubbRelease(int) {}
    virtual void ScrubbMove(int) {}
    // A pointer press during playback; true when it belongs to this panel.
    virtual bool MsgFilter(AIGadgetMsg*) { return false; }
    // Everything shown anew: rate, position, field, loop, audio and marks.
    void RefreshAll();

    // Moves to another controller (null: none).
    void Remote(cRemoteControl* remote);
    cRemoteControl* Remote() const { return mRemote; }

protected:
    cRemoteControl* mRemote;
};
