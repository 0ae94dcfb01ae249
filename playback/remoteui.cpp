/*
 * Keeps a panel registered with the controller it points at, through construction, change and
 * destruction.
 */
#include "playback/remoteui.h"

#include "playback/playbackhooks.h"
#include "playback/remotecontrol.h"

cRemoteUI::cRemoteUI(cRemoteControl* remote) : mRemote(remote)
{
    if (mRemote)
        mRemote->AddUI(this);
}

cRemoteUI::~cRemoteUI()
{
    if (cRemoteControl* r = mRemote) {
        // Cleared before RemoveUI, so a call coming back into this panel meanwhile finds no
        // controller.
        mRemote = nullptr;
        r->RemoveUI(this);
    }
    nPlaybackHooks::RemotePanelClosed();
}

void cRemoteUI::Remote(cRemoteControl* remote)
{
    if (remote == mRemote)
        return;
    if (cRemoteControl* old = mRemote) {
        mRemote = nullptr;
        old->RemoveUI(this);
    }
    mRemote = remote;
    if (mRemote)
        mRemote->AddUI(this);
}

void cRemoteUI::RefreshAll()
{
    RefreshFPS();
    RefreshPosition();
    RefreshField();
    RefreshLoop();
    RefreshAudio();
    RefreshMark();
}
