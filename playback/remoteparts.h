// Pieces the transport panels share: frame texts and typed frames in the
// project's time display, the field filters, icons, help and the rate question,
// and the remote control's settings.
#pragma once

#include "core/wstring.h"

class cRemoteControl;
struct AITextMsg;
struct HReq;
struct MenuImage;

// The frame's text (frame + the start frame number), as a number or a time
// code at the playback rate by the time display mode.
cWString RemoteFrameText(cRemoteControl const* remote, int frame);
// The frame a typed number or time code stands for, less the start frame number.
int RemoteTypedFrame(cRemoteControl const* remote, cWString const& text);
// Keeps a validated mark or position field to a time code or a positive number.
void RemoteFilterField(AITextMsg* msg);
// The icon as the gadget's picture (nothing when it cannot be made).
void RemoteIcon(HReq* req, int id, MenuImage* icon);
// The localised help text, and the action whose key the help shows.
void RemoteHelp(HReq* req, int id, int text, char const* action = nullptr);
// Asks for a playback rate between 1 and 200 and sets it; false when cancelled.
bool RemoteAskRate(cRemoteControl* remote);
// The in and out mark switches and fields from the controller.
struct sRemoteMarkIds {
    int inOn, outOn, in, out;
};
void RemoteShowMarks(HReq* req, cRemoteControl const* remote, sRemoteMarkIds ids);
// The play button while playing (down, pause picture), paused (play picture)
// or stopped (up, play picture).
enum class eRemotePlay { kPlaying, kPaused, kStopped };
void RemoteShowPlay(HReq* req, int id, eRemotePlay state);
// True when the pressed point lies in the requester.
bool RemotePressIn(HReq* req, struct AIGadgetMsg const* msg);

// The remote control's settings, in the preferences' [Remote] section: a
// number read, fallback when the key is missing or holds no number (a real
// also when it is not finite), and a whole number or a text written.
int RemoteLoadNumber(char const* key, int fallback);
double RemoteLoadNumber(char const* key, double fallback);
void RemoteSaveNumber(char const* key, int value);
void RemoteSaveText(char const* key, char const* text);
