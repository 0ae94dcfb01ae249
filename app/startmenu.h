// The start panel: before the rest of the interface exists it chooses the first
// project's page (size, pixel aspect, frame rate, field order, first frame,
// name and template) from the current configuration's [Config] values, and lets
// the user delete the configuration. Also the Project menu's start-frame dialog.
// Interface thread only.
#pragma once

#include "core/limits.h"
#include "core/wstring.h"

#include <vector>

struct HReq;
struct cPageSize;

// The panel's working values; they outlive it and are written to [Config] by OK.
extern HReq* StartReq;
extern int CurWidth, CurHeight; // 1 to nLimits::kPageSide
extern double CurFrate;         // 1 to 99
extern double CurRatio;         // pixel aspect as shown, 0.45 to 2
extern int CurField;            // 0 none, 1 and 2 the field orders
extern int CurFType;            // first frame as 0 a number, 1 a time code
extern int CurFNum;             // first frame number, 0 to 86399 x whole frame rate

// Gadget ids of the panel.
enum : int {
    kStartOK = 5,
    kStartQuit = 6,
    kStartMovie = 10,
    kStartPreset = 20,
    kStartName = 30,
    kStartWidth = 40,
    kStartWidthSlider = 41,
    kStartHeight = 42,
    kStartHeightSlider = 43,
    kStartRatio = 44,
    kStartRatioPresets = 45,
    kStartRate = 46,
    kStartRatePresets = 47,
    kStartField = 48,
    kStartFieldLabel = 49,
    kStartFirstFrame = 50,
    kStartFrameType = 51,
    kStartKillConfig = 103,
    kStartConfigLabel = 104,
    kStartTemplate = 105,
    kStartFrame = 200,
};

// Runs the panel until it closes: 1 when the current project took the chosen
// page, 0 when the program must end (quit, Escape, a quit request). Without a
// display the queued input is taken, then the panel answers as Return does.
int OpenStartMenu();
// The panel's message function.
int AIStartFonc(HReq* req, int message, void* data);
// Applies the choice to the current project, writes [Config] and closes the
// panel; false (the panel stays open) when the page cannot be made.
bool GereOK(HReq* req);
// Makes the configuration current and takes its [Config] values, each held to
// its range; the open panel shows them.
void ChangeConfig(cWString const& name);
// Asks, then deletes the current configuration; true when it was deleted.
bool ConfigKill();
// The name of the first preset equal in every value ("/" shown as a blank),
// else localised text 1072.
cWString GetPageSizeName(int width, int height, double frameRate, double ratio, int field);
cWString PageSizeName(std::vector<cPageSize> const& presets, int width, int height, double frameRate,
                      double ratio, int field);
// The largest first frame at a rate: 86399 x the whole frames a second.
int FirstFrameLimit(double frameRate);

// The start-frame dialog of the Project menu: 1 when the current project took
// a new first frame, -1 when cancelled.
int ChangeStartingFrames();
// Gadget ids of the dialog.
enum : int {
    kChangeFrameField = 200,
    kChangeFrameType = 201,
    kChangeFrameOK = 202,
    kChangeFrameCancel = 203,
};
