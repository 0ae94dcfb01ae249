// The classic fix-motion panel for interlaced frames: every frame of the
// current image or image range rebuilt from its even lines (mode 1) or its odd
// lines (mode 2), or its two fields blended (mode 3); the settings kept in the
// preference section "FixMotion".
#pragma once

#include <string>

struct HReq;
struct RGBABlock;

struct cFixMotionSettings {
    int mode = 1;
    int preview = 1;
};
cFixMotionSettings& FixMotionSettings();

// Opens the panel, or brings it to the front.
void OpenFilter_FixMotion();
// The open panel, or null.
HReq* FixMotionPanel();

// The field operation of a mode on a block; other modes change nothing.
void FixMotionBlock(RGBABlock* block, int mode);

struct cFixMotionPrefText {
    std::string mode, preview, display;
};
// Takes the values into the settings; true when the panel is to be opened.
[[nodiscard]] bool ReadFixMotionPrefs(cFixMotionPrefText const& text);

void LoadFixMotionPrefs();
void SaveFixMotionPrefs();

namespace nFixMotion {
int AIFFixFonc(HReq* req, int message, void* data);
void DisplayPopupName(HReq* req);
void TracePreview();
// The per-image step of a run: data is the mode.
int ExecApply(int index, int count, void* data);
} // namespace nFixMotion
