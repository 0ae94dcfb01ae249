// The spare-page mixer: the spare image laid in front of or behind the page
// image, or used as a mask of it, and the small panel that previews and applies
// the chosen mode over the current image or the selected range.
#pragma once

struct HReq;
struct RGBABlock;

// Each changes image in place from spare (nothing for a null spare), over the
// area the two share.
void SpareToFrontBlock(RGBABlock* spare, RGBABlock* image);
void SpareToBackBlock(RGBABlock* spare, RGBABlock* image);
// The image scaled by the spare's alpha, or by 255 minus it.
void SpareToAlphaBlock(RGBABlock* spare, RGBABlock* image);
void SpareSubAlphaBlock(RGBABlock* spare, RGBABlock* image);

void OpenFilter_SpareMixer();
void Key_ToggleSparePanel();
int AIFMixFonc(HReq* req, int message, void* data);
void DisplayPopupName(HReq* req);
void TracePreview();
// Applies mode 1 to 4 to the current image or range; false (after a warning)
// without a spare image.
bool ApplySeqSpare(int mode);
int ExecApply(int place, int length, void* data);

// The panel's mode, 1 to 4.
int SpareMixMode();
void SetSpareMixMode(int mode);
