// What the pen and the proportional brush share: their settings seen through
// one view (the proportional brush has no size), their parameter keys,
// script commands, size steps and edit panel.
#pragma once

class cConfigPrefs;
struct HReq;
struct NewTool;
struct cPointDevice;
struct ToolContext;

struct PenFamily {
    NewTool* header = nullptr;
    double* radius = nullptr; // null: no size
    int* conSize = nullptr;   // null with radius
    int* power = nullptr;
    int* opacity = nullptr;
    int* dry = nullptr;
    int* aliasing = nullptr;
    int* conPower = nullptr;
    int* eraseOnBlend = nullptr;
    HReq** panel = nullptr;
    unsigned char* table = nullptr;
    char const* scriptWord = ""; // first word of the backup line
    int panelHeight = 0;
};

// The view of a pen or a proportional brush; false for other tools.
bool PenFamilyOf(NewTool* tool, PenFamily* out);

// Entry i = trunc(i * (opacity * 0.01)), the opacity taken within 0 .. 100.
void PenFillTable(unsigned char* table, int opacity);

int PenFamilySaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
// Missing keys keep the field; values are kept as stored.
int PenFamilyLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
void PenFamilyResetParam(NewTool* tool);
// Replies (cut to replySize bytes) restore the old values when run again.
int PenFamilyToolCMD(NewTool* tool, char const* command, char* reply, int replySize);
void PenFamilyIncrease(ToolContext* ctx, int which);
void PenFamilyDecrease(ToolContext* ctx, int which);
int PenFamilyInfoSizeText(NewTool* tool, char* buffer, int size);
void PenFamilyDown(ToolContext* ctx, cPointDevice* sample, int flag);
void PenFamilyUp(ToolContext* ctx, cPointDevice* sample, int flag);

// The edit panel (opened, or brought to the front).
void EditPenTool(ToolContext* ctx);
int PenPanelMessage(HReq* req, int message, void* data);
// The gradient swatch of the panel (gadget 52); nothing while it is closed.
void PenTraceGradient(ToolContext* ctx);
