// How projects are previewed and played: the kind of preview object, whether
// the time code is drawn into previews, whether playback shows every frame;
// the panel that sets them with the proxy ratio, storage mode and flip
// duration of the playback code (section "PreviewSet").
#pragma once

struct HReq;

int GetShowTCMode();
int GetPlayAllFrameMode();
int GetPreviewMode();

// The open panel, or null.
HReq* PreviewSetReq();
void OpenPreviewSetMenu();
void ClosePreviewSetMenu();
int AIPSettingsFonc(HReq* req, int message, void* data);
void DisplayPreviewMode(HReq* req);
void DisplayPreviewFormat(HReq* req);
void DisplayPreviewRatio(HReq* req);

void LoadPreviewSetPrefs();
void SavePreviewSetPrefs();
