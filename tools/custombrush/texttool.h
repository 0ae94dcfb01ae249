// The text tool (tool type 9): writes a text along strokes, one letter per dab
// or the whole text per dab, in an installed outline font, with outline,
// border, smoothing and glow. Every real or integer setting is a group of an
// on flag, a value, a pen-connection code (0: none) and a factor that the
// stroke computes for each dab (1.0 outside strokes).
#pragma once

#include "blend/imageblend.h"
#include "core/limits.h"
#include "core/pixel.h"
#include "tools/newtool.h"

class CGFont;
class cWString;
struct HReq;
struct RGBABlock;
struct cFontName;

constexpr int kTextToolType = 9;

struct Textbrush16Tool {
    NewTool Header;
    HReq* Panel;     // the tool panel while it is open
    HReq* BiggerReq; // the larger text window while it is open
    int Letter;      // 1 letter mode (one character per dab), 0 word mode (the whole text per dab)

    double Size; // pixels
    int ConSize;
    double SizeFactor; // a letter is drawn only when it exceeds 0.01

    int XScaleOn;
    double XScale; // percent
    int ConXScale;
    double XScaleFactor;

    int SpaceOn;
    double Space; // percent of the size
    int ConSpace;
    double SpaceFactor;

    int ItalicOn;
    double Italic; // percent
    int ConItalic;
    double ItalicFactor;

    int RotateOn;
    double Rotate; // degrees
    int ConRotate;
    double RotateFactor; // a fraction of a whole turn

    int TrackOn;
    double Track; // percent of the advance
    int ConTrack;
    double TrackFactor;

    int OpacityOn;
    int Opacity; // percent
    int ConOpacity;
    double OpacityFactor;

    int OutlineOn;
    int Outline; // width of the ring of hollow letters, pixels
    int ConOutline;
    double OutlineFactor;

    int SmoothOn;
    int Smooth; // blur radius of the letters' coverage
    int ConSmooth;
    double SmoothFactor;

    int BorderOn;
    int Border; // width of the coloured rim, pixels
    int ConBorder;
    Pixel BorderColor;
    double BorderFactor;

    int GlowOn;
    int Glow; // glow radius, pixels
    int ConGlow;
    Pixel GlowColor;
    double GlowFactor;

    wchar_t Text[nLimits::kTextChars + 1]; // 0-terminated
    RGBABlock* PreviewSave;          // owned: the image under the pointer preview
    cFontName* FontEntry;            // the current entry of the font list (owned by the list)
    CGFont* GlyphFont;               // owned: the glyph font opened for FontEntry
    // The font is chosen when first needed, so that making and loading a tool
    // does not read the installed fonts: until then FontPending is 1 and
    // FontWanted (owned, null for the list's first) names the font to choose.
    int FontPending;
    char* FontWanted;
    int FontWantedSaved;   // FontWanted came from the saved settings
    int FontMatrixPending; // the glyph matrix is to be set once the font is chosen

    int MaskDirty; // the stroke mask holds text drawn since the last dry
    int DirtyX0, DirtyY0, DirtyX1, DirtyY1; // inclusive corners of that area

    BlendIIFunc BlendII; // kernel of the draw mode for the image path
    int Stamp;           // 1 mask path (no effect on), 0 image path

    // The stroke in progress.
    double LastX, LastY; // the press or the last dab
    double Travelled;    // walked since the last dab
    double NextStep;     // from the last dab to the next
    int CharIndex;       // the character the next letter-mode dab stamps
    int Loop;            // letter order: 0 once, 1 loop, 2 ping-pong, 3 random
    int LoopBack;        // ping-pong direction: 0 forwards, 1 backwards

    int StepON;     // word mode spaces its dabs by StepVAL
    double StepVAL; // percent of the first character's advance
    double PreviewTime; // when the panel last showed its sample on the canvas; 0 none
    int EraseStroke;    // the stroke was started with the second button
};

// The record behind a text tool, or null for any other tool.
Textbrush16Tool* AsTextTool(NewTool* tool);

// A new text tool; null when out of memory.
NewTool* GetTextbrush16Tool();

// Chooses the tool's pending font (reading the font list), then sets its glyph
// matrix when a setting asked for it meanwhile; nothing once chosen.
void SettleTextFont(Textbrush16Tool* tool);
// The text tool record with its font chosen, or null for any other tool.
Textbrush16Tool* ReadyTextTool(NewTool* tool);

// The text as a string, and setting it (cut to nLimits::kTextChars characters).
cWString TextToolText(Textbrush16Tool const* tool);
void TextToolSetText(Textbrush16Tool* tool, cWString const& text);

// Every connection factor back to 1.0 (the glyph matrix is left as it is).
void TextToolResetFactors(Textbrush16Tool* tool);

// A copy with the settings, text and font of the source (added to the recent
// texts); null when out of memory.
NewTool* TextToolDuplicate(Textbrush16Tool* from);

// Chooses the mask or image path from the effects, the draw-mode lists and
// BlendII; returns BlendII.
BlendIIFunc MakeModePop(Textbrush16Tool* tool);

// Every parameter to its default; the panel is refreshed. Returns the blend kernel
// that it also stores in BlendII.
BlendIIFunc TextToolResetParam(Textbrush16Tool* tool);

// Rebuilds the mode-dependent option row and the text field of the open panel.
void OpenLetterWordMode(Textbrush16Tool* tool);

// The operation slots.
int TextToolSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
int TextToolLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
void TextToolDown(ToolContext* ctx, cPointDevice* dev, int flag);
void TextToolUp(ToolContext* ctx, cPointDevice* dev, int flag);
void TextToolDry(ToolContext* ctx, int code);
void TextToolBlend(ToolContext* ctx, int x, int y, int w, int h);
RGBABlock* TextToolGetImage(NewTool* tool);
