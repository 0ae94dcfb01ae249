// What the import and export footage panels share (importfootage.h,
// exportfootage.h): a modal window found again by its id, whose messages reach
// the panel; the frame preview read into blocks kept from one frame to the
// next; the frame slider, frame fields, statistics, preset names and the rate,
// pixel aspect and field popups; Return and Escape; the settings kept from one
// opening to the next.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"

struct HReq;
struct MovieSequence;
struct RGBABlock;
struct cFormatFacts;
struct cPageSize;

class cFootagePanel {
public:
    cFootagePanel() = default;
    virtual ~cFootagePanel();
    cFootagePanel(cFootagePanel const&) = delete;
    cFootagePanel& operator=(cFootagePanel const&) = delete;

    virtual void OpenPanel() = 0;
    void ClosePanel();
    virtual int DoMsg(HReq* req, int message, void* data) = 0;

    HReq* mReq = nullptr;
    int mReqId = 0;
    RGBABlock* mPreview = nullptr;
    // The preview's other block, with fields: the field is spread through it.
    RGBABlock* mFieldWork = nullptr;

protected:
    // Opens the panel and holds the program until it closes.
    void RunModal();
    bool PanelOpen();
    // The window of w x h at the place kept in x, y (fitted to the screen); false
    // when it cannot open. Its messages reach DoMsg once Attach is called.
    bool OpenWindow(int w, int h, int& x, int& y, char const* title);
    void Attach();
    // The window closing: its place kept in x, y.
    int Closed(HReq* req, int& x, int& y);
    // A key message: 1 Return, -1 Escape, 0 neither.
    static int Key(void const* data);

    // The frame slider of a source, at the frame and field shown.
    void ShowSlider(int id, MovieSequence const* source, int frame, int field);
    // A move of the frame slider id over the source: the frame and field it
    // points at; false for another slider or without a source.
    static bool SliderFrame(void const* data, int id, MovieSequence const* source, int& frame, int& field);
    // A check box and the switch it shows, turned over.
    void Toggle(int id, bool& flag);
    // The source's frame in mPreview, its field spread when the source has
    // fields (field 1 the second), for the preview button: its block, or null
    // when nothing is to be drawn (cleared when the field finds no room). Blocks
    // of outside footage come from the outside budget; stop (when given) ends
    // the preview after the frame is read.
    [[nodiscard]] RGBABlock* ReadPreview(MovieSequence* source, int frame, int field, int button, bool outside, bool (*stop)());
    // The preview shown: the picture's w x h at (x, y) of the button's block over
    // a checkerboard where it is transparent.
    void ShowPreview(RGBABlock* block, int x, int y, int w, int h, int button);
    // The statistics picture (button 1): a label and a name at x, then the lines of
    // the format (labels from linesLabel, field texts from fieldTexts) up to right.
    void ShowStat(int x, int label, cWString const* name, int right, int linesLabel, int fieldTexts,
                  cFormatFacts const* facts);
};

// The panels' settings, each in a section of its own: a whole number or a switch
// read (value when the key is missing) and written.
int FootageLoadInt(cWString const& section, wchar_t const* key, int value);
bool FootageLoadFlag(cWString const& section, wchar_t const* key, bool value);
void FootageSaveInt(cWString const& section, wchar_t const* key, int value);
void FootageSaveFlag(cWString const& section, wchar_t const* key, bool value);

// A frame index as shown: plus the first number and the current project's first
// frame, as a plain number or a time code at the rate by the project's display mode.
cWString FootageFrameText(int frame, int firstNumber, double rate);
// A typed frame back to an index (not yet clamped).
long long FootageTypedFrame(cWString const& text, int firstNumber, double rate);
// Whether a preset is the format w x h at the rate, pixel aspect and field order.
bool FootagePresetMatches(cPageSize const& preset, int w, int h, double rate, double aspect, int fieldOrder);
// The name of the preset the format matches ("/" shown as blanks), else fallback.
cWString FootagePresetName(int w, int h, double rate, double aspect, int fieldOrder, cWString const& fallback);
// The popups: true and the value chosen, false when none was. The aspect and
// field lines are texts from firstText on.
bool FootagePickRate(double& rate);
bool FootagePickAspect(int firstText, double& aspect);
bool FootagePickField(int firstText, int& order);
