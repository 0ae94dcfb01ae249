// The floating remote-control window: at most one, showing the current
// project's playback controller.
//
// Stand-in: until the window's panel is built it opens no requester; it only
// follows the current project's controller, so that opening, closing and the
// "Open" setting keep their state.
#pragma once

#include "playback/remoteui.h"

class cRemoteMainUI : public cRemoteUI {
public:
    // Opens the window on the controller, or points the open one at it.
    static void Open(cRemoteControl* remote);
    static void Close();
    static bool IsOpen() { return smMainUI != nullptr; }
    // Points the open window at the controller.
    static void Set(cRemoteControl* remote);
    static cRemoteMainUI* Window() { return smMainUI; }

    void ChangeRemote(cRemoteControl* remote);

private:
    explicit cRemoteMainUI(cRemoteControl* remote);
    ~cRemoteMainUI() override;

    static cRemoteMainUI* smMainUI;
};
