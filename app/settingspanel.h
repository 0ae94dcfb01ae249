// The settings requester: one modal panel with the General, Display, Interface
// and Memory pages. Its pages change the owners' globals (and the interface
// colour scheme) at once; closing keeps the changes (OK, Return, Apply) or puts
// back the values of the opening (Cancel, Escape, Default). Saving them is the
// owners' preference writers' business at shut-down.
#pragma once

struct HReq;

// 1: the requester keeps the changes when it closes; 0: it puts the values of
// its opening back. Set to 0 when it opens.
extern int Exit;

// Gadget ids of the frame and the id ranges of the pages.
enum : int {
    kSettingsTabs = 1000,
    kSettingsOK = 1010,
    kSettingsCancel = 1011,
    kSettingsGeneralFirst = 2000,
    kSettingsDisplayFirst = 3000,
    kSettingsInterfaceFirst = 4000,
    kSettingsMemoryFirst = 5000,
};

// Gadget ids of the pages.
enum : int {
    kGeneralLanguage = 2051,
    kGeneralKeyboard = 2008,
    kGeneralTempPath = 2012,
    kGeneralTempChoose = 2013,
    kDisplayGhostBrush = 3004,
    kInterfaceRole = 4001,
    kInterfaceSwatch = 4002,
    kInterfaceScheme = 4003,
    kInterfaceApply = 4004,
    kInterfaceDefault = 4005,
    kInterfacePointer = 4008,
    kInterfaceMagnet = 4012,
    kInterfaceBrowser = 4016,
    kInterfaceNoZorro = 4017,
    kInterfacePanelToFront = 4041,
    kInterfaceLayerIcon = 4043,
    kMemoryPhysical = 5015,
    kMemoryUndo = 5003,
    kMemoryUndoSlider = 5004,
    kMemoryCacheAuto = 5011,
    kMemoryCacheFixed = 5012,
    kMemoryCache = 5013,
    kMemoryCacheSlider = 5014,
};

// Runs the requester on the General page until it closes. Without a display
// it takes the queued input, then closes as Cancel does.
void OpenMenuSettings();
// The requester's message function.
int AISettingMsg(HReq* req, int message, void* data);
