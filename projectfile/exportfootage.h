// The export footage panel's state: the settings kept in section
// "ExportFootage", the output format of one opening, the frame source, and the
// export runs through the saver of the current file mode.
#pragma once

#include "core/wstring.h"
#include "projectfile/footagepanel.h"

class cMultiProject;
struct HReq;
struct MovieSequence;
struct NewTool;
struct RGBABlock;

// Frames written of the range first ... last: resampled from the source rate
// to the output rate when stretch is set; at least 1.
int ExportFrameCount(int first, int last, double sourceRate, double outputRate, bool stretch);
// The size the source (w x h at its aspect factor) takes inside an output of
// ow x oh at its factor, keeping its displayed proportions; each at least 1.
void ExportFitSize(int w, int h, double aspect, int ow, int oh, double outAspect, int* fitW, int* fitH);

class cExportFootage : public cFootagePanel {
public:
    enum eSequenceMode : int { SingleImage = 0, NumberedFiles = 1, MovieFile = 2 };

    cExportFootage(cMultiProject* project, NewTool* tool);
    ~cExportFootage() override;

    void LoadSettings();
    void SaveSettings() const;
    void SetFileName(cWString const& name);
    void SetSequenceMode(int mode);
    // The mode rule after another file format was chosen.
    void FollowFormat();

    // Typed or slid values, clamped as the panel shows them.
    void SetWidth(long long width);
    void SetHeight(long long height);
    void SetRate(double rate);
    void SetPixelAspect(double aspect);

    // The frame source of the current tab; false when the brush tab has none
    // (the panel then falls back to the project).
    bool OpenMovie(bool closeFirst);
    // The export of the current tab; false when nothing (or not all) was written.
    [[nodiscard]] bool Save();
    [[nodiscard]] bool SaveMovie();
    [[nodiscard]] bool SaveLayers();

    // The window.
    void OpenPanel() override;
    void OpenExportMode();
    void OpenFileFormatMode();
    void SetTab(int tab);
    void UpdateInterface();
    void DrawImage();
    void DrawStat();
    void DrawFileMode();
    void DrawFileAlphaMode();
    void DrawFilePalette();
    void DrawConfigName();
    void DrawFieldMode();
    void PopupFileMode();
    void OpenFileMode();
    void OpenFilePalette();
    void OpenFileAlphaMode();
    void PopupConfigName();
    void PopupFrameRate();
    void PopupAspectRatio();
    void PopupField();
    int DoMsg(HReq* req, int message, void* data) override;
    // Runs the panel on its source until it closes; true when an export succeeded.
    bool Run();

    cWString mFileName;
    MovieSequence* mSource = nullptr;
    cMultiProject* mProject;
    int mFirst = 0, mLast = 0;
    int mCurrent = 0, mField = 0;
    bool mResult = false;
    int mWidth = 0, mHeight = 0;
    int mFieldOrder = 0;
    double mRate = 0;
    double mAspect = 0;
    int mMovieTop = 0, mModeTop = 0, mTabTop = 0, mOptionsTop = 0, mChecksTop = 0;
    int mBrushCurrent = -1, mProjectCurrent = -1, mProjectFirst = -1, mProjectLast = -1, mBrushFirst = -1,
        mBrushLast = -1;
    // The output chosen for the project's frames and for the brush, kept while
    // another tab shows or the source is made anew.
    struct cOutput {
        bool set = false;
        int width = 0, height = 0, fieldOrder = 0;
        double rate = 0, aspect = 0;
    };
    cOutput mProjectOutput, mBrushOutput;
    NewTool* mTool;

    static int sReqX, sReqY;
    static bool smKeepAspect;
    static int smCurrentTab;
    static bool smCorrectAspect;
    static bool smStretchToProjectRate;
    static bool smTimeInterpolation;
    static bool smExportAudio;
    static eSequenceMode smSequenceMode;
    static int smProjectMode;
    static bool smBlendMask;
    static bool smBackground;

private:
    MovieSequence* MakeSource(bool* none);
    void RememberRange();
    bool MovieSaver() const;
    void GadgetUp(int id, int buttons);
    void MiniSlider(int id, int step);
    void ShowFrame(int id, int frame);
    int ParseFrame(int id);
    void SetRangeGadgets();
};
