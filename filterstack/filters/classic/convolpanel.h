// The classic convolution panel: a 3 x 3 or 5 x 5 integer matrix typed into a
// grid of fields, previewed on an icon of the page and applied to the current
// image or image range in one undo step; matrix files (".acv") loaded and
// saved from the panel's file menu; the settings kept in the preference
// section "Convolutions".
#pragma once

#include <string>

class cFileConfig;
class cWString;
struct HReq;

struct cConvolutionSettings {
    int conv[25] = {};  // row-major 5 x 5; the 3 x 3 mode uses the centre nine
    int mode = 0;       // 0: 3 x 3, 1: 5 x 5
    int preview = 1;
};
cConvolutionSettings& ConvolutionSettings();

// Opens the panel, or brings it to the front.
void OpenFilter_Convol();
// The open panel, or null.
HReq* ConvolutionPanel();

// Matrix files: the section "Convolution" with "C0" .. "C24" and "Mode".
// Reading takes every entry as it stands (a missing one is 0) and limits the
// mode to 0 .. 1.
void ReadConvolutionFile(cFileConfig const& file, cConvolutionSettings& into);
// The same from the file at path; false, nothing read, for a name that is no
// file it may read.
[[nodiscard]] bool LoadConvolutionFile(cWString const& path, cConvolutionSettings& into);
// Writes the settings beside the file at path and renames it over it; false
// (the old file kept) when that fails.
[[nodiscard]] bool SaveConvolutionFile(cWString const& path);
// The path with ".acv" added unless it already ends so (any case).
cWString ConvolutionFileName(cWString const& path);

// The preference values as read from the configuration.
struct cConvolutionPrefText {
    std::string mat, path, mode, preview, display;
};
// Takes the values into the settings (and the matrix files' folder); true
// when the panel is to be opened.
[[nodiscard]] bool ReadConvolutionPrefs(cConvolutionPrefText const& text);

void LoadConvolutionPrefs();
void SaveConvolutionPrefs();

namespace nConvolution {
// The panel's message function.
int AIFConvFonc(HReq* req, int message, void* data);
// Adds the mode and matrix gadgets of the current mode; the height they take.
int OpenFilterPanel(HReq* req);
// Takes the typed value of matrix field id (200 + entry), within ±nLimits::kKernelWeight.
void GereMatrixUp(HReq* req, int id);
void TracePreview();
// The per-image step of a run: data is the (mode, matrix) pair.
int ExecApply(int index, int count, void* data);
// The folder the matrix file browser starts in.
cWString& MatrixFolder();
} // namespace nConvolution
