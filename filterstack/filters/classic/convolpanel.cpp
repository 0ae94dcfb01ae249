/*
 * Runs the panel for a 3 x 3 or 5 x 5 convolution matrix, applies the matrix to the page and keeps
 * it in matrix files and the preferences. ConvolutionSettings holds the one set of weights, mode
 * and preview flag that the panel, the files and the preferences share. AIFConvFonc receives the
 * panel's messages and passes them to the functions that change the settings; a new mode or a
 * loaded matrix rebuilds the fields before the preview is redrawn. FilterReq is the open panel or
 * null, and much of the code depends on it being current.
 */
#include "filterstack/filters/classic/convolpanel.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/filltext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/settingsreaders.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "display/displayhooks.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/filters/classic/classicpanel.h"
#include "filterstack/filters/classic/convolve.h"
#include "filterstack/filterstackreaders.h"
#include "keyframes/filterreq.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/applyfilter.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace nConvolution {

// The field of matrix entry i has id 200 + i. The mode and matrix gadgets lie in 100 to 299, the
// range RebuildMatrix removes; the preview gadgets' ids of 10 to 50 lie outside it.
enum : int {
    kModePopup = 120,
    kModeLabel = 130,
    kCentreFrame = 250,
    kFirstField = 200,
    kLastField = 224,
};

HReq* FilterReq = nullptr;
cWString sgFolder;
bool sgHaveFolder = false; // read from the preferences, written back at shut-down

cWString const kSection(L"Convolutions");

// The pair handed to each image of a run.
struct cApplyData {
    int mode;
    int* conv;
};

bool IsUsed(int entry, int mode)
{
    if (mode == 1)
        return true;
    // Entry 12 is row 2, column 2, the centre. The smaller matrix is the inner block of entries 6
    // to 8, 11 to 13 and 16 to 18.
    const int row = entry / 5, column = entry % 5;
    return row >= 1 && row <= 3 && column >= 1 && column <= 3;
}

// -1 after the refusal of its plane (the block unchanged).
int Convolve(RGBABlock* block, int mode, int* conv)
{
    return mode == 1 ? ExecuteF55_2(block, conv) : ExecuteF33_2(block, conv);
}

void PreviewEffect(RGBABlock* icon, void*)
{
    cConvolutionSettings& s = ConvolutionSettings();
    Convolve(icon, s.mode, s.conv);
}

void TracePreview()
{
    cConvolutionSettings& s = ConvolutionSettings();
    nClassicPanel::TracePreview(FilterReq, s.preview, PreviewEffect, nullptr);
}

cWString& MatrixFolder()
{
    return sgFolder;
}

int OpenFilterPanel(HReq* req)
{
    cConvolutionSettings& s = ConvolutionSettings();
    nClassicPanel::AddModeGadgets(req, kModeLabel, kModePopup, 26330, 26350);
    AISetButtonName(req, kModePopup, 1, "%s", GetLocalString(s.mode == 1 ? 26311 : 26310));
    // The frame surrounds entry 12, whose field stands at x = 9 + 34 x 2 = 77 and y = 25 + 20 x 2
    // = 65, two pixels inside the frame's corner.
    AIAddFrame(req, kCentreFrame, 75, 63, 34, 20, "", 0);
    for (int i = 0; i < 25; ++i) {
        // A weight without a field stays in the settings, so it is back when the larger matrix is
        // chosen again.
        if (!IsUsed(i, s.mode))
            continue;
        const int id = kFirstField + i;
        AIAddTextButton(req, id, 9 + 34 * (i % 5), 25 + 20 * (i / 5), 30, "");
        AISetTextButtonEx(req, id, "%d", s.conv[i]);
        std::string const help = FillText(GetLocalString(26351), {nLimits::kKernelWeight, nLimits::kKernelWeight});
        AISetButtonInfo(req, id, help.c_str());
    }
    // The y at which the caller puts the preview gadgets, below the last row of fields, which
    // starts at 25 + 20 x 4 = 105.
    return 127;
}

void RebuildMatrix(HReq* req)
{
    for (int id = 100; id <= 299; ++id)
        AIRemoveButton(req, id);
    OpenFilterPanel(req);
}

void GereMatrixUp(HReq* req, int id)
{
    if (id < kFirstField || id > kLastField)
        return;
    const int value = AITextButtonInt(req, id, -nLimits::kKernelWeight, nLimits::kKernelWeight);
    ConvolutionSettings().conv[id - kFirstField] = value;
    // The number read is written back to the field, so the panel shows what the settings hold.
    AISetTextButtonEx(req, id, "%d", value);
}

int ExecApply(int, int, void* data)
{
    RGBABlock* page = HImage.page;
    auto const* d = static_cast<cApplyData const*>(data);
    if (!page || !d)
        return 1;
    // Refused, said once: the run stops at this frame, which keeps its pixels.
    if (Convolve(page, d->mode, d->conv) < 0)
        return 0;
    nDisplayHooks::FaitSizeUndo(0, 0, page->width, page->height);
    return 1;
}

void Apply()
{
    cConvolutionSettings& s = ConvolutionSettings();
    // data lives on this call's stack, so its address serves only until ExecSequenceFilter
    // returns.
    cApplyData data{s.mode, s.conv};
    ExecSequenceFilter(GetLocalString(26300), GetLocalString(26301), ExecApply, &data);
}

void Reset()
{
    cConvolutionSettings& s = ConvolutionSettings();
    // The identity matrix: 1 at the centre, 0 elsewhere. The preview flag keeps its value.
    std::fill(std::begin(s.conv), std::end(s.conv), 0);
    s.conv[12] = 1;
    s.mode = 0;
    if (FilterReq) {
        RebuildMatrix(FilterReq);
        TracePreview();
    }
}

void LoadMatrixFile()
{
    cWString path;
    if (!nFilterStackHooks::ChooseFile(cWString(GetLocalString(26320), cWString::eUTF8), cWString(L"*.acv"), false,
                                       sgFolder, path))
        return;
    if (!LoadConvolutionFile(path, ConvolutionSettings()))
        return;
    // The file can change the mode, and with it which fields exist, so the fields are built anew.
    // Without a panel the settings alone change, and TracePreview does nothing.
    if (FilterReq)
        RebuildMatrix(FilterReq);
    TracePreview();
}

void SaveMatrixFile()
{
    cWString path;
    if (!nFilterStackHooks::ChooseFile(cWString(GetLocalString(26321), cWString::eUTF8), cWString(L"*.acv"), true,
                                       sgFolder, path))
        return;
    if (!SaveConvolutionFile(ConvolutionFileName(path)))
        HWarn(GetLocalString(10300));
}

void ChooseMode(HReq* req)
{
    cConvolutionSettings& s = ConvolutionSettings();
    PopTool pop;
    pop.AddLine(GetLocalString(26310), 0, s.mode == 0 ? kPopChecked : 0, nullptr);
    pop.AddLine(GetLocalString(26311), 1, s.mode == 1 ? kPopChecked : 0, nullptr);
    const int chosen = AIOpenPopup(pop.GetPop(), s.mode);
    if (chosen == 0 || chosen == 1) {
        s.mode = chosen;
        RebuildMatrix(req);
    }
}

int AIFConvFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened: FilterReq = req; break;
    // Cleared so that later calls of Reset, LoadMatrixFile or TracePreview do not reach a panel
    // that is closing; SaveConvolutionPrefs then stores it as shut.
    case kAIMsgAskClose: FilterReq = nullptr; break;
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data); m && m->id >= kFirstField && m->id <= kLastField)
            AITextFilterInteger(m->text);
        break;
    case kAIMsgGadgetDown:
        if (auto* m = static_cast<AIGadgetMsg*>(data); m && m->id == kModePopup)
            ChooseMode(req);
        TracePreview();
        break;
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        const int id = m ? m->id : 0;
        if (id == nClassicPanel::kPreviewBox) {
            // TogglePreview redraws through the function given, so this case leaves before the
            // redraw below.
            nClassicPanel::TogglePreview(req, ConvolutionSettings().preview, TracePreview);
            break;
        }
        if (id == nClassicPanel::kApply)
            Apply();
        else if (id >= kFirstField && id <= kLastField)
            GereMatrixUp(req, id);
        TracePreview();
        break;
    }
    case kFilterMsgLoad: LoadMatrixFile(); break;
    case kFilterMsgSave: SaveMatrixFile(); break;
    case kFilterMsgReset: Reset(); break;
    default: break;
    }
    return 1;
}

} // namespace nConvolution

cConvolutionSettings& ConvolutionSettings()
{
    static cConvolutionSettings settings;
    return settings;
}

HReq* ConvolutionPanel()
{
    return nConvolution::FilterReq;
}

void OpenFilter_Convol()
{
    using namespace nConvolution;
    if (FilterReq) {
        AIReqToFront(FilterReq, 1);
        return;
    }
    HReq* req = AIOpenFilterReq(185, 357, 0, AIFConvFonc, nullptr);
    if (!req)
        return;
    FilterReq = req;
    AIRenameReq(req, GetLocalString(26300));
    // Built before the preview gadgets, whose position it returns; the preview is drawn last, when
    // its gadget has been added.
    const int y = OpenFilterPanel(req);
    nClassicPanel::AddPreviewGadgets(req, y, ConvolutionSettings().preview);
    TracePreview();
}

bool LoadConvolutionFile(cWString const& path, cConvolutionSettings& into)
{
    // Not a file it may read (a folder, FIFO, device): refused before anything is touched.
    if (NotAReadableFile(cMBString(path, cWString::eUTF8).Chars()))
        return false;
    cFileConfig file{cFileSystemPath(path)};
    ReadConvolutionFile(file, into);
    return true;
}

// A matrix file the panel loads.
cSettingsReader MatrixReader()
{
    // The trial reading goes into settings of its own and leaves the panel's alone; the writing
    // half saves the panel's current settings.
    return cSettingsReader{
        "convolution matrix file", "[Convolution]\nC12=1\nMode=0\n",
        [](std::string const& folder) { return PlaceIn(folder, "matrix.acv"); },
        [](char const* path) {
            cConvolutionSettings read;
            (void)LoadConvolutionFile(cWString(path, cWString::eUTF8), read); // the cross judges what is left
        },
        // A file not written fails the cross.
        [](char const* path) { (void)SaveConvolutionFile(cWString(path, cWString::eUTF8)); }};
}

void ReadConvolutionFile(cFileConfig const& file, cConvolutionSettings& into)
{
    cWString const section(L"Convolution");
    for (int i = 0; i < 25; ++i) {
        // An entry missing from the file becomes 0 and so replaces the weight held before. Keys
        // run from C0 to C24, at most four bytes with the closing null.
        char key[8];
        std::snprintf(key, sizeof key, "C%d", i);
        into.conv[i] =
            TextInt(cMBString(file.Get(section, cWString(key, cWString::eUTF8), L"0"), cWString::eUTF8).Chars());
    }
    into.mode = std::clamp(TextInt(cMBString(file.Get(section, cWString(L"Mode"), L"0"), cWString::eUTF8).Chars()), 0, 1);
}

bool SaveConvolutionFile(cWString const& path)
{
    cConvolutionSettings const& s = ConvolutionSettings();
    cFileConfig file{cFileSystemPath(path), cFileConfig::eRead::kNone};
    cWString const section(L"Convolution");
    for (int i = 0; i < 25; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "C%d", i);
        file.Set(section, cWString(key, cWString::eUTF8), s.conv[i]);
    }
    file.Set(section, cWString(L"Mode"), s.mode);
    cError* error = file.SaveFile();
    const bool saved = error == nullptr;
    cError::Delete(error);
    return saved;
}

cWString ConvolutionFileName(cWString const& path)
{
    std::string name = cMBString(path, cWString::eUTF8).Chars();
    std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    // The character goes through unsigned char because std::tolower has no defined result for most
    // negative values. BLUR.ACV is kept as it is, blur becomes blur.acv, and a name under four
    // characters has an empty tail and gets the ending.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (tail != ".acv")
        name += ".acv";
    return cWString(name.c_str(), cWString::eUTF8);
}

bool ReadConvolutionPrefs(cConvolutionPrefText const& text)
{
    cConvolutionSettings& s = ConvolutionSettings();
    // Whitespace-separated integers fill the entries from the first; the others keep theirs.
    std::size_t at = 0;
    for (int i = 0; i < 25; ++i) {
        at = text.mat.find_first_not_of(" \t\r\n\v\f", at);
        if (at == std::string::npos)
            break;
        // The last number may have no whitespace after it: the search then gives npos, which min
        // turns into the text's size, and the next search for a number ends the loop. The text 5 7
        // sets entries 0 and 1 and leaves 2 to 24.
        const std::size_t end = std::min(text.mat.find_first_of(" \t\r\n\v\f", at), text.mat.size());
        s.conv[i] = TextInt(text.mat.c_str() + at);
        at = end;
    }
    nConvolution::sgFolder = cWString(text.path.c_str(), cWString::eUTF8);
    nConvolution::sgHaveFolder = true;
    s.mode = std::clamp(TextInt(text.mode.c_str()), 0, 1);
    s.preview = std::clamp(TextInt(text.preview.c_str()), 0, 1);
    // The answer is whether the panel was stored as open; opening it is left to the caller.
    return nClassicPanel::IsOn(text.display);
}

namespace nConvolution {

std::string LoadPref(wchar_t const* key, cWString const& def)
{
    // Room for 25 entries of any int: the matrix never loses its tail.
    char buffer[1024];
    // A 32-bit int takes at most 11 characters, 12 with its space, so 25 entries need 300 of the
    // 1024.
    nPlatformHooks::LoadPrefString(kSection, cWString(key), buffer, def, int(sizeof buffer));
    return buffer;
}

} // namespace nConvolution

void LoadConvolutionPrefs()
{
    using nConvolution::LoadPref;
    cConvolutionPrefText text;
    text.mat = LoadPref(L"Mat_0", cWString());
    text.path = LoadPref(L"Path", cWString((nToolHooks::ConfigHome() + "/convolve").c_str(), cWString::eUTF8));
    // The default is the mode now held, so a preference that is absent leaves it unchanged.
    text.mode = LoadPref(L"Mode", cWString(std::to_string(ConvolutionSettings().mode).c_str(), cWString::eUTF8));
    text.preview = LoadPref(L"Preview", cWString(L"1"));
    text.display = LoadPref(L"Display", cWString(L"OFF"));
    if (ReadConvolutionPrefs(text))
        OpenFilter_Convol();
}

void SaveConvolutionPrefs()
{
    using namespace nConvolution;
    cConvolutionSettings const& s = ConvolutionSettings();
    // Whether the panel is open is read from FilterReq, so this call must come before the panel is
    // closed if it is to open again next time.
    nPlatformHooks::SavePrefString(kSection, cWString(L"Display"), cWString(FilterReq ? L"ON" : L"OFF"));
    std::string mat;
    for (int v : s.conv) {
        mat += ' ';
        mat += std::to_string(v);
    }
    nPlatformHooks::SavePrefString(kSection, cWString(L"Mat_0"), cWString(mat.c_str(), cWString::eUTF8));
    nPlatformHooks::SavePrefString(kSection, cWString(L"Mode"),
                                   cWString(std::to_string(s.mode).c_str(), cWString::eUTF8));
    nPlatformHooks::SavePrefString(kSection, cWString(L"Preview"),
                                   cWString(std::to_string(s.preview).c_str(), cWString::eUTF8));
    // The folder is stored only when preferences were read earlier; otherwise the stored path
    // would be replaced by a folder that was not taken from them. Clearing the flag makes a second
    // call leave the path alone.
    if (sgHaveFolder)
        nPlatformHooks::SavePrefString(kSection, cWString(L"Path"), sgFolder);
    sgHaveFolder = false;
}
