// The text tool's settings panel, its larger text window and the popup of
// recent texts. Every change is written into the tool record at once; most
// changes draw a short sample of the text on the canvas.
#pragma once

#include "core/pixel.h"

class cWString;
struct HReq;
struct ToolContext;
struct Textbrush16Tool;

namespace nTextPanel {
extern int Bigger_Width;          // inner width of the larger text window
extern int ReqX, ReqY;            // its position
extern int sgLetterWordOptionsY;  // the mode-dependent option row of the panel
extern HReq* FontReq;             // the open text tool panel
constexpr int kBiggerHeight = 28;
constexpr int kBiggerMinWidth = 185;
} // namespace nTextPanel

// The edit-panel slot: opens the panel, or brings it to the front.
void EditTextTool(ToolContext* ctx);
// The message functions of the panel and of the larger text window.
int TextPanelMessage(HReq* req, int message, void* data);
int BiggerTextFonc(HReq* req, int message, void* data);
// The recent texts; true when the chosen one differs from the text and became it.
bool PopTextHisto(Textbrush16Tool* tool);
// Adds the larger window's text field and recent-texts popup.
void OpenBiggerTextButton(HReq* window, cWString const& text);
// Section "BiggerText": the larger window's place and width.
void LoadBiggerTextPrefs();
void SaveBiggerTextPrefs();

namespace nTextPanel {
// What the colour buttons pick into: the button shows the colour under the pointer.
struct TextPickRecord {
    HReq* req;
    int id;
    Pixel colour;
};
int FPickColor(void* record, Pixel colour, int state);
} // namespace nTextPanel

// The open panel follows the record (nothing while it is closed); with sample
// the text is also drawn for a moment on the canvas.
void TextPanelShowAll(Textbrush16Tool* tool, bool sample);
void TextPanelShowSize(Textbrush16Tool* tool);
void TextPanelShowOpacity(Textbrush16Tool* tool);
void TextPanelShowWidth(Textbrush16Tool* tool);
// The text drawn for a moment in the middle of the page through the context
// (nothing unless the context drives this tool).
void TextPanelSample(Textbrush16Tool* tool, ToolContext* ctx);
