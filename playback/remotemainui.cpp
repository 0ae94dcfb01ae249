#include "playback/remotemainui.h"

cRemoteMainUI* cRemoteMainUI::smMainUI = nullptr;

cRemoteMainUI::cRemoteMainUI(cRemoteControl* remote) : cRemoteUI(remote)
{
}

cRemoteMainUI::~cRemoteMainUI()
{
    smMainUI = nullptr;
}

void cRemoteMainUI::Open(cRemoteControl* remote)
{
    if (smMainUI)
        smMainUI->ChangeRemote(remote);
    else
        smMainUI = new cRemoteMainUI(remote);
}

void cRemoteMainUI::Close()
{
    delete smMainUI;
}

void cRemoteMainUI::Set(cRemoteControl* remote)
{
    if (smMainUI)
        smMainUI->ChangeRemote(remote);
}

void cRemoteMainUI::ChangeRemote(cRemoteControl* remote)
{
    Remote(remote);
    RefreshFPS();
    RefreshPosition();
    RefreshField();
    RefreshLoop();
    RefreshAudio();
    RefreshMark();
}
