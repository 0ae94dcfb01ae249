// The pages of the settings requester (app/settingspanel.h): each builds its
// gadgets with the current values and handles the messages of its gadgets.
#pragma once

struct HReq;

void OpenGeneralSettings(HReq* req);
void OpenDisplaySettings(HReq* req);
void OpenInterfaceSettings(HReq* req);
void OpenMemorySettings(HReq* req);

// Each handles a message (gadget press 200, act 201, validation 106, mini
// slider 212) for a gadget of its page; false when the gadget is not its own.
bool GeneralSettingsMsg(HReq* req, int message, int id, void* data);
bool DisplaySettingsMsg(HReq* req, int message, int id, void* data);
bool InterfaceSettingsMsg(HReq* req, int message, int id, void* data);
bool MemorySettingsMsg(HReq* req, int message, int id, void* data);

// The interface page's scheme name: 0 custom, 1 the localised default, 2
// Pellux, 3 Ivra; and the role being edited (0 to 38).
extern int ColorS;
extern int ColorT;
