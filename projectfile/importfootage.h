// The import of footage: a movie, an animated file or a numbered still sequence
// opened as a frame source and brought in as a new project, a new layer of a
// project, or the animated custom brush. The settings live in section
// "ImportFootage" and carry from one import to the next.
#pragma once

#include "core/wstring.h"
#include "projectfile/footagepanel.h"

class cMultiProject;
struct HReq;
struct MovieSequence;
struct RGBABlock;

// A rotation in degrees brought into -180 ... 180 (any int, INT_MIN included).
int ImportRotation(int degrees);
// Whether a rotation turns the footage on its side (not a multiple of 180).
inline bool ImportTurned(int degrees)
{
    return degrees % 180 != 0;
}
// Images a layer gets of count footage frames: retimed from the footage rate to
// the project rate when asked (count > 1 and a footage rate not 0), at least 1.
// A brush retimes a single frame too.
int ImportImageCount(int count, double footageRate, double projectRate, bool stretchRate, bool single);
// The size footage of w x h at pixel aspect (a height factor) takes in a page of
// pw x ph at its aspect: fitted inside the page keeping its displayed
// proportions, turned when asked.
void ImportFitSize(int w, int h, double aspect, int pw, int ph, double pageAspect, bool turned, int* outW, int* outH);
// The page of a new project made of footage w x h at aspect; turned footage
// swaps the sides, measured in square pixels.
void ImportPageSize(int w, int h, double aspect, bool turned, int* outW, int* outH);

class cImportFootage : public cFootagePanel {
public:
    explicit cImportFootage(cMultiProject* project);
    ~cImportFootage() override;

    static void LoadSettings();
    static void SaveSettings();

    // True when the footage is open (newly, or the same path already) and its
    // first picture shown reads; otherwise the reader's refusal was said.
    bool OpenMovie(cWString const& path);
    // The import of the current tab; the path enters the recent files on success.
    [[nodiscard]] bool Load();
    [[nodiscard]] bool LoadLayer();
    [[nodiscard]] bool LoadProject();
    [[nodiscard]] bool LoadBrush();

    // The window (built in the panel's file).
    void SetTab(int tab);
    void OpenPanel() override;
    void UpdateInterface();
    void DrawImage();
    void DrawStat();
    void DrawNewPageSize();
    void DrawConfigName();
    void DrawFieldMode();
    void DrawAlphaMode();
    void PopupFrameRate();
    void PopupAspectRatio();
    void PopupField();
    void PopupAlpha();
    void PopupConfigName();
    int DoMsg(HReq* req, int message, void* data) override;
    // Runs the panel on the footage open until it closes; true when something was imported.
    bool Run();

    cWString mPath;
    cWString mName;
    MovieSequence* mMovie = nullptr;
    cMultiProject* mProject;
    int mFirst = 0, mLast = 0;
    int mTabTop = 0;
    int mCurrent = 0;
    int mSecondField = 0;
    int mRotation = 0;
    bool mLoaded = false;

    static int smCurrentTab;
    static bool smPreload;
    static bool smStretchToProjectSize;
    static bool smCorrectAspect;
    static bool smStretchToProjectRate;
    static bool smTimeInterpolation;
    static bool smImportAudio;
    static bool smSingleFrame;
    static int sReqX, sReqY;

private:
    // The range to import and its image count for the run.
    void Range(int* first, int* last, int* count) const;
    // Whether the range's first frame of the footage reads (its reader warns).
    bool FirstFrameReads() const;
    void GadgetUp(int id);
    void SetFrameText(int id, int frame);
    int ParseFrame(int id) const;
};
