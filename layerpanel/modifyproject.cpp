/*
 * Shows a panel with a project's format, a preview and the wanted new format, and converts the
 * project into a new one from those settings. OpenModifyProjectPanel keeps a cModifyProject on its
 * stack, loads the preferences, reads the project, opens the request and saves the preferences
 * once it has closed. Messages reach DoMsg through AISequenceFonc, which finds the object in the
 * request's user data. DoMsg changes the members, and UpdateInterface or the Draw methods copy
 * them back to the gadgets. Frames are held as indices from 0, and become project frame numbers
 * when offset is added.
 */
#include "layerpanel/modifyproject.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/pixel.h"
#include "core/textnumber.h"
#include "display/generatedisplay.h"
#include "platform/textdrawing.h"
#include "layerpanel/fieldpreview.h"
#include "layerpanel/formatlines.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/timecode.h"
#include "platform/platformhooks.h"
#include "project/framerate.h"
#include "project/convertproject.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projecthooks.h"
#include "raster/field.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Gadget ids of the request. OpenPanel also uses 4, 6, 16 and 20 to 23 directly for labels and
// separators that DoMsg never handles, so a new id must avoid those as well.
enum : int {
    kStats = 1, kNewSize = 2, kPreset = 5, kKeepAspect = 7, kWidth = 8, kWidthStep = 9, kHeight = 10,
    kHeightStep = 11, kRate = 12, kRatePopup = 13, kAspect = 14, kAspectPopup = 15, kField = 17,
    kRotation = 18, kRotationStep = 19, kConvert = 24, kCancel = 25, kStretchImage = 27, kCorrectAspect = 28,
    kStretchRate = 29, kTimeInterpolation = 30, kRemoveProject = 31, kPreview = 32, kRangeStart = 33,
    kRangeEnd = 34, kFirst = 35, kLast = 36, kPosition = 37, kSlider = 38,
};

// Window position, kept between openings: the close message writes it, SaveSettings stores it, and
// LoadSettings uses it as the default when no preference is found.
int sgX = 100, sgY = 100;
constexpr int kPanelW = 691, kPanelH = 448;
// Unrounded angle while the rotation stepper is held. The angle shown is cut to quarter turns, so
// steps of 10 degrees would never add up if they were applied to rotation itself.
int sgTempRot = 0;

char const* Text(int id)
{
    return GetLocalString(id);
}

cWString W(char const* s)
{
    return cWString(s, cWString::eDefault);
}

// State of one opening of the panel. It owns preview and fieldWork, so it must not be copied: both
// copies would free the same blocks. The request holds its address, so it has to outlive the
// request.
class cModifyProject {
public:
    explicit cModifyProject(cMultiProject* p) : project(p) {}
    ~cModifyProject()
    {
        rgbablock_free(preview);
        rgbablock_free(fieldWork);
    }

    void Open();
    void OpenPanel();
    int DoMsg(HReq* req, int message, void* data);
    void UpdateInterface();
    bool Convert();
    void ChangeAspect(bool heightChanged);
    void DrawConfigName();
    void DrawFieldMode();
    void DrawStat();
    void DrawNewPageSize();
    void DrawImage();
    void PopupConfigName();
    void LoadSettings();
    void SaveSettings();
    std::string FrameText(int index) const;
    int TypedFrame(int id) const;
    void ShowFrame(int id, int index);

    cMultiProject* project;
    // The frames of the project's composed display: count from offset.
    int count = 1, offset = 0;
    // The project's own format, read once by Open. The aspect lock, the preview and the presets'
    // "source" line refer to it, whatever the user has typed since.
    int sourceW = 1, sourceH = 1, sourceField = 0;
    double sourceRate = 25.0, sourceInverse = 1.0;
    // Inclusive range to convert, as indices within 0 to count - 1. The handlers move the other
    // end along when one passes it, so first never ends up after last.
    int first = 0, last = 0;
    // Null before the request opens and again from its close message on; UpdateInterface and
    // DrawImage return at once when it is null.
    HReq* req = nullptr;
    int position = 0;
    // Which field of the frame is previewed, 0 or 1; it has an effect just for a source with
    // fields.
    int field = 0;
    RGBABlock* preview = nullptr;
    // The preview's other block, with fields: the field is spread through it.
    RGBABlock* fieldWork = nullptr;
    bool converted = false;
    // Page size before rotation; RotatedPageSize and Convert swap the sides for a quarter turn.
    int width = 0, height = 0, fieldOrder = 0;
    // The aspect is held as the inverse of the ratio shown in the panel: a ratio of 0.9 is kept as
    // about 1.111.
    double rate = 0.0, inverseAspect = 1.0;
    int rotation = 0;
    bool keepAspect = true, stretchImage = true, correctAspect = true, stretchRate = true;
    bool timeInterpolation = false, removeProject = false;
};

// Turns an index into the number the user sees. With offset -5 and a project whose first frame is
// 1, index 0 reads -4. TypedFrame is the reverse, so both must apply the same two shifts.
std::string cModifyProject::FrameText(int index) const
{
    char text[kTimeCodeSize] = ""; // the time code is appended to it
    int const frame = index + offset + project->FirstFrame();
    if (project->mTimeCodeMode == 1)
        MakeTimeCode(text, sizeof text, frame, sourceRate);
    else
        std::snprintf(text, sizeof text, "%d", frame);
    return text;
}

int cModifyProject::TypedFrame(int id) const
{
    cWString const text = AIGetTextButton(req, id);
    int const frame = project->mTimeCodeMode == 1 ? ParseTimeCode(text, sourceRate) : text.ToInt();
    // Clamping after the shifts makes a number outside the project land on its first or last
    // frame. With offset -5, first frame 1 and count 26, typing 100 gives 104 and then 25.
    return std::clamp(frame - offset - project->FirstFrame(), 0, count - 1);
}

void cModifyProject::ShowFrame(int id, int index)
{
    AISetTextButton(req, id, W(FrameText(index).c_str()));
}

void cModifyProject::Open()
{
    // Images may lie at negative numbers, and offset moves the lowest of them to index 0. Images
    // from -5 to 20 give offset -5 and count 26. When the lowest is 0 or above, offset stays 0, so
    // the frames before a later first image are counted too.
    int const low = ProjectGetFirstImageNum(project);
    offset = low < 0 ? low : 0;
    count = std::max(1, ProjectGetLastImageNum(project) - offset + 1);
    sourceW = project->mWidth;
    sourceH = project->mHeight;
    sourceField = project->mFieldOrder;
    sourceRate = project->mFrameRate;
    sourceInverse = project->mPixelRatio;
    int a = 0, b = 0;
    // Without an image selection the whole project is the range. A selection is shifted to indices
    // and each end is clamped to the project.
    if (LPGetImageSelection(0, &a, &b)) {
        first = std::clamp(a - offset, 0, count - 1);
        last = std::clamp(b - offset, 0, count - 1);
    } else {
        first = 0;
        last = count - 1;
    }
    position = std::clamp(project->CurrentFrame() - offset, 0, count - 1);
    width = sourceW;
    height = sourceH;
    fieldOrder = sourceField;
    rate = sourceRate;
    // An unset or negative ratio becomes square pixels, since the panel divides by this value.
    inverseAspect = sourceInverse > 0 ? sourceInverse : 1.0;
}

void cModifyProject::UpdateInterface()
{
    if (!req)
        return;
    AISetTextButtonEx(req, kWidth, "%d", width);
    AISetTextButtonEx(req, kHeight, "%d", height);
    AISetTextButtonEx(req, kRate, "%.3f", rate);
    AISetTextButtonEx(req, kAspect, "%.3f", 1.0 / inverseAspect);
    AISetTextButtonEx(req, kRotation, "%d", rotation);
    ShowFrame(kFirst, first);
    ShowFrame(kLast, last);
    AIChangeCheckBox(req, kCorrectAspect, correctAspect);
    AIChangeCheckBox(req, kStretchRate, stretchRate);
    AIChangeCheckBox(req, kTimeInterpolation, timeInterpolation);
    AIChangeCheckBox(req, kRemoveProject, removeProject);
    bool const fields = sourceField != 0;
    // With fields the slider has two steps a frame: 100 frames make 200 steps, and frame 12 with
    // field 1 stands at 25. The kAIMsgSliderMove case splits the value again in the same way.
    AIChangeSlider(req, kSlider, fields ? 2 * count : count, 1, fields ? 2 * position + field : position, 0, 0, 0);
    DrawConfigName();
    DrawFieldMode();
    DrawStat();
    DrawNewPageSize();
    // Cleared here as well because DrawImage can leave before its own Clear when the preview block
    // cannot be allocated; an old picture would then stay on show.
    if (RGBABlock* block = AIGetButtonImage(req, kPreview, 0))
        block->Clear();
    DrawImage();
}

// Recomputes the side the user did not touch, from the source's proportions rather than the
// previous values, so rounding does not build up over many steps. The caller must have set the
// changed side first.
void cModifyProject::ChangeAspect(bool heightChanged)
{
    if (!keepAspect)
        return;
    if (heightChanged) {
        width = KeepAspectWidth(height, sourceW, sourceH);
        AISetTextButtonEx(req, kWidth, "%d", width);
    } else {
        height = KeepAspectHeight(width, sourceW, sourceH);
        AISetTextButtonEx(req, kHeight, "%d", height);
    }
    DrawNewPageSize();
}

void cModifyProject::DrawConfigName()
{
    std::vector<cPageSize> const& presets = GetConfigPageSize();
    for (cPageSize const& p : presets) {
        // Rates have to match exactly, but the ratio gets a tolerance: 1.0 / inverseAspect has
        // been through two divisions and may differ from the preset in its last digits.
        if (p.width == width && p.height == height && p.frameRate == rate &&
            std::fabs(p.ratio - 1.0 / inverseAspect) <= 0.0001 && p.fieldOrder == fieldOrder) {
            // A copy, because GSub changes the string and the preset list must keep its slashes.
            cWString name = p.name;
            name.GSub(L"/", 1, L" ", 1);
            AISetButtonName(req, kPreset, 1, name);
            return;
        }
    }
    // No preset fits the current values, so the button takes the general text instead of a
    // preset's name.
    AISetButtonName(req, kPreset, 1, W(Text(22125)));
}

int FieldText(int order)
{
    return order == 1 ? 22121 : order == 2 ? 22122 : 22120;
}

void cModifyProject::DrawFieldMode()
{
    AISetButtonName(req, kField, 1, W(Text(FieldText(fieldOrder))));
}

void cModifyProject::DrawStat()
{
    RGBABlock* block = AIGetButtonImage(req, kStats, 0);
    if (!block)
        return;
    block->Clear();
    // As the footage panels show a project.
    Pixel const colour = nPixel::Make(255, 0, 0, 0);
    DrawFormatLabel(block, 80, 8, 3060, colour);
    DrawFormatValue(block, 80, 8, W(project->mName), colour);
    // The facts are the source's, not the edited values, so this box stays the same while the user
    // works.
    cFormatFacts const facts{sourceW, sourceH, sourceInverse > 0 ? sourceInverse : 1.0, sourceField, sourceRate};
    DrawFormatLines(block, 80, 190, 3061, 3035, &facts, colour);
    AIRefreshButton(req, kStats);
}

void cModifyProject::DrawNewPageSize()
{
    RGBABlock* block = AIGetButtonImage(req, kNewSize, 0);
    if (!block)
        return;
    block->Clear();
    auto centred = [block](int y, cWString const& text) {
        HTextTrans(block, (block->width - StringLength(text)) / 2, y, text.Chars(), nPixel::Make(255, 0, 0, 0));
    };
    centred(8, W(Text(22196)));
    int w = 0, h = 0;
    // The size shown is the one after rotation: 1920 by 1080 turned by 90 degrees reads 1080 by
    // 1920.
    RotatedPageSize(width, height, rotation, &w, &h);
    centred(26, W(FillText(Text(22197), {w, h}).c_str()));
    AIRefreshButton(req, kNewSize);
}

// Brings an angle into -180 to 180. The remainder keeps the sign of r, hence a correction on both
// sides: 270 becomes -90, -270 becomes 90, 450 becomes 90. Both 180 and -180 stay as they are, so
// test a half turn with % 180.
int Normalised(int r)
{
    r %= 360;
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    return r;
}

void cModifyProject::DrawImage()
{
    if (!req)
        return;
    ShowFrame(kPosition, position);
    // The block is reused while the source size holds. After a failed allocation preview is null,
    // so the next call tries again.
    if (!preview || preview->width != sourceW || preview->height != sourceH) {
        rgbablock_free(preview);
        preview = AllocBlock(sourceW, sourceH);
        if (!preview)
            return;
    }
    RGBABlock* gadget = AIGetButtonImage(req, kPreview, 0);
    if (!gadget)
        return;
    DUMakeDisplayImageToBlock(preview, project, position + offset, 0);
    gadget->Clear();
    if (sourceField == 1 || sourceField == 2) {
        // Field 0 is the one that comes first in time. Order 1 starts with the odd field and order
        // 2 with the even one, so field 1 of an order 2 source is the odd field.
        nField::eFieldPosition const pos =
            (sourceField == 1) == (field == 0) ? nField::kOddField : nField::kEvenField;
        // Without room for the field's frame nothing is shown, never the whole frame.
        if (!SpreadField(preview, fieldWork, pos)) {
            AIRefreshButton(req, kPreview);
            return;
        }
    }
    // Pixel shape is applied to the height alone. A 720 by 480 source with inverse aspect 10/9
    // counts as 720 by 533.3.
    double dw = preview->width, dh = preview->height * inverseAspect;
    int const r = Normalised(rotation);
    // A quarter turn swaps the sides before fitting, so that the target rectangle has the
    // proportions of the turned picture.
    if (r % 180 != 0)
        std::swap(dw, dh);
    int w = int(dw), h = int(dh);
    // A picture smaller than the gadget both ways keeps its size; otherwise the tighter side
    // decides the scale. For 720 by 533.3 in 380 by 380 the ratio 1.35 exceeds 1, so w is 380, h
    // is 281 and the picture starts at y 49. At least one pixel is kept for very flat pictures.
    if (dw >= gadget->width || dh >= gadget->height) {
        if (dw / dh > double(gadget->width) / gadget->height) {
            w = gadget->width;
            h = std::max(1, int(gadget->width * dh / dw));
        } else {
            h = gadget->height;
            w = std::max(1, int(gadget->height * dw / dh));
        }
    }
    int const x = (gadget->width - w) / 2, y = (gadget->height - h) / 2;
    DUBlendBackGround(project, preview, 0);
    // With neither of these two flag bits set, the low byte of each pixel is filled after the
    // background has been blended in.
    if (!(project->mBackgroundFlags & 0x2004)) {
        for (int i = 0; i < preview->width * preview->height; ++i)
            preview->pixels[i] |= 0xffu;
    }
    // The rotation is a multiple of 90, so what reaches the second branch is 0 or a half turn, and
    // its last argument tells the two apart.
    if (r % 180 != 0)
        nField::Rotate(preview, nField::kFrame, gadget, nField::kFrame, x, y, w, h, r > 0 ? 1 : -1);
    else
        nField::BlitTrilinear(preview, nField::kFrame, gadget, nField::kFrame, x, y, w, h, r != 0 ? 1 : 0);
    AIRefreshButton(req, kPreview);
}

void cModifyProject::PopupConfigName()
{
    std::vector<cPageSize> const& presets = GetConfigPageSize();
    PopTool pop;
    bool const source = width == sourceW && height == sourceH && rate == sourceRate && inverseAspect == sourceInverse &&
                        fieldOrder == sourceField;
    // The source line's id lies far above the list indices used for the presets, so the two cannot
    // be confused while the list is shorter than 10000.
    pop.AddLine(W(Text(22124)), 10000, source ? kPopChecked : 0, nullptr);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        cPageSize const& p = presets[i];
        bool const same = p.width == width && p.height == height && p.frameRate == rate &&
                          std::fabs(p.ratio - 1.0 / inverseAspect) <= 0.0001 && p.fieldOrder == fieldOrder;
        pop.AddLine(p.name, int(i), same ? kPopChecked : 0, nullptr);
    }
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    if (chosen == 10000) {
        width = sourceW;
        height = sourceH;
        fieldOrder = sourceField;
        inverseAspect = sourceInverse > 0 ? sourceInverse : 1.0;
        rate = sourceRate;
    } else if (chosen >= 0 && std::size_t(chosen) < presets.size()) {
        cPageSize const& p = presets[std::size_t(chosen)];
        // Preset values are bounded before use. The ratio is held within 0.1 to 10 before it is
        // inverted, so the inverse keeps the same range and no division by zero can occur.
        width = BoundPageSide(p.width);
        height = BoundPageSide(p.height);
        fieldOrder = BoundFieldOrder(p.fieldOrder);
        inverseAspect = 1.0 / std::clamp(BoundPageRatio(p.ratio), 0.1, 10.0);
        rate = nFrameRate::Checked(p.frameRate, rate);
    } else {
        // Nothing was chosen: the members are unchanged and no redraw is needed.
        return;
    }
    UpdateInterface();
}

bool cModifyProject::Convert()
{
    int w = width, h = height;
    double inverse = inverseAspect;
    // For a quarter turn the converter gets the sides of the finished page and the inverted pixel
    // shape: 720 by 480 with inverse 10/9 is passed as 480 by 720 with 0.9. Half turns pass
    // through unchanged.
    if (Normalised(rotation) % 180 != 0) {
        std::swap(w, h);
        inverse = 1.0 / inverse;
    }
    cMultiProject* result = ConvertProject(project, w, h, nField::eFieldOrder(fieldOrder), rate, stretchRate,
                                           timeInterpolation, inverse, correctAspect, rotation, stretchImage,
                                           first + offset, last + offset);
    // On failure the current project stays in place and false keeps the panel open, as callers
    // close it on true alone.
    if (!result)
        return false;
    // The new project is made current before the old one is deleted. After a removal, project must
    // not be used again; the callers only note the success and close the request.
    MultiProject_Change(result->mID);
    nProjectHooks::OpenMultiMaxiZoom();
    if (removeProject)
        MultiProject_Delete(project);
    return true;
}

// Has to run before OpenPanel, which places the window and sets the check boxes from these
// members. Only the position and the options are remembered; size, rate, aspect and rotation start
// from the project each time.
void cModifyProject::LoadSettings()
{
    auto read = [](wchar_t const* key, char const* def) {
        char buffer[64];
        nPlatformHooks::LoadPrefString(L"ModifyProject", key, buffer, W(def), sizeof buffer);
        return std::string(buffer);
    };
    char def[32];
    std::snprintf(def, sizeof def, "%d", sgX);
    sgX = TextInt(read(L"WIN_X", def).c_str());
    std::snprintf(def, sizeof def, "%d", sgY);
    sgY = TextInt(read(L"WIN_Y", def).c_str());
    // The stored position is fitted using the panel's size before the request opens there.
    AIFitStoredPos(&sgX, &sgY, kPanelW, kPanelH, 0);
    // A box is on just when the stored text begins with '1'; an empty or different text reads as
    // off.
    keepAspect = read(L"KeepAspect", "1")[0] == '1';
    stretchImage = read(L"StretchImage", "1")[0] == '1';
    correctAspect = read(L"CorrectAspect", "1")[0] == '1';
    stretchRate = read(L"StretchToProjectRate", "1")[0] == '1';
    timeInterpolation = read(L"TimeInterpolation", "0")[0] == '1';
    removeProject = read(L"RemoveProject", "0")[0] == '1';
}

// Runs after the request has closed, so that sgX and sgY hold the final position. It is called
// after a cancel as well, which means changed options survive without a conversion.
void cModifyProject::SaveSettings()
{
    auto write = [](wchar_t const* key, char const* value) {
        nPlatformHooks::SavePrefString(L"ModifyProject", key, W(value));
    };
    char text[32];
    std::snprintf(text, sizeof text, "%d", sgX);
    write(L"WIN_X", text);
    std::snprintf(text, sizeof text, "%d", sgY);
    write(L"WIN_Y", text);
    write(L"KeepAspect", keepAspect ? "1" : "0");
    write(L"StretchImage", stretchImage ? "1" : "0");
    write(L"CorrectAspect", correctAspect ? "1" : "0");
    write(L"StretchToProjectRate", stretchRate ? "1" : "0");
    write(L"TimeInterpolation", timeInterpolation ? "1" : "0");
    write(L"RemoveProject", removeProject ? "1" : "0");
}

void Help(HReq* req, int id, int text)
{
    AISetButtonInfo(req, id, Text(text));
}

// Builds the gadgets, with the settings left of x 293 and the preview right of it, then lets
// UpdateInterface fill them. If the request cannot be opened, req stays null and
// OpenModifyProjectPanel skips straight to saving.
void cModifyProject::OpenPanel()
{
    HReq* r = AIOpenReq(kPanelW, kPanelH, sgX, sgY, 0, Text(22100), AISequenceFonc);
    if (!r)
        return;
    req = r;
    // From here on AISequenceFonc can find this object; until then it answers messages by itself.
    AIPutUserData(r, this);
    AIAddVSeparator(r, 21, 293, 0, 448);
    AIAddInvertButton(r, kStats, 9, 5, 275, 68, "");
    // DrawStat draws into this block through AIGetButtonImage, as DrawNewPageSize and DrawImage do
    // with theirs, so the images must be attached before UpdateInterface runs.
    AIChangeButtonImage(r, kStats, AllocBlock(275, 68), 0);
    Help(r, kStats, 22159);
    AIAddHSeparator(r, 4, 0, 79, 293, "");
    AIAddFlatButton(r, 6, 9, 87, 140, 0, Text(22109));
    AIAddPopupButton(r, kPreset, 152, 87, 132, 16, "");
    Help(r, kPreset, 22160);
    AIAddCheckBox(r, kKeepAspect, 196, 107, Text(22110), keepAspect);
    Help(r, kKeepAspect, 22150);
    struct {
        int id, y, label, help;
    } const fields[] = {{kWidth, 127, 22111, 22151}, {kHeight, 147, 22112, 22152}, {kRate, 167, 22114, 22154},
                        {kAspect, 187, 22113, 22153}, {kRotation, 227, 22127, 22162}};
    for (auto const& f : fields) {
        AIAddTextButton(r, f.id, 196, f.y, 66, Text(f.label));
        Help(r, f.id, f.help);
    }
    AIAddMiniSlider(r, kWidthStep, 265, 127, "");
    AIAddMiniSlider(r, kHeightStep, 265, 147, "");
    AIAddPopupButton(r, kRatePopup, 265, 167, 19, 16, "");
    Help(r, kRatePopup, 22154);
    AIAddPopupButton(r, kAspectPopup, 265, 187, 19, 16, "");
    Help(r, kAspectPopup, 22153);
    // The field-order popup as wide as the preset's: "Lower field first" shows whole.
    AIAddFlatButton(r, 16, 9, 207, 140, 16, Text(22115));
    AIAddPopupButton(r, kField, 152, 207, 132, 16, "");
    Help(r, kField, 22155);
    AIAddMiniSlider(r, kRotationStep, 265, 227, "");
    AIAddHSeparator(r, 20, 0, 249, 293, "");
    struct {
        int id, y, label, help;
        bool on;
    } const boxes[] = {{kStretchImage, 257, 22130, 22165, stretchImage},
                       {kCorrectAspect, 277, 22131, 22166, correctAspect},
                       {kStretchRate, 297, 22132, 22167, stretchRate},
                       {kTimeInterpolation, 317, 22133, 22168, timeInterpolation},
                       {kRemoveProject, 337, 22134, 22169, removeProject}};
    for (auto const& b : boxes) {
        AIAddCheckBox(r, b.id, 196, b.y, Text(b.label), b.on);
        Help(r, b.id, b.help);
    }
    AIAddHSeparator(r, 23, 0, 364, 293, "");
    AIAddInvertButton(r, kNewSize, 9, 372, 275, 39, "");
    AIChangeButtonImage(r, kNewSize, AllocBlock(275, 39), 0);
    Help(r, kNewSize, 22158);
    AIAddHSeparator(r, 22, 0, 417, 293, "");
    AIAddActionButton(r, kConvert, 12, 425, 100, 0, Text(22145));
    Help(r, kConvert, 22175);
    AIAddActionButton(r, kCancel, 183, 425, 100, 0, Text(22146));
    Help(r, kCancel, 22176);
    AIAddInvertButton(r, kPreview, 302, 5, 380, 380, "");
    AIChangeButtonImage(r, kPreview, AllocBlock(380, 380), 2);
    Help(r, kPreview, 22180);
    AIAddTextButton(r, kPosition, 442, 408, 100, "");
    Help(r, kPosition, 22181);
    // The range given here is a placeholder; UpdateInterface sets the real one from count and the
    // source's fields.
    AIAddSlider(r, kSlider, 302, 428, 380, 0, 1, 1, 1, 0, 0, 0, 1);
    Help(r, kSlider, 22182);
    AIAddActionButton(r, kRangeStart, 302, 388, 100, 0, Text(22135));
    Help(r, kRangeStart, 22183);
    AIAddActionButton(r, kRangeEnd, 582, 388, 100, 0, Text(22136));
    Help(r, kRangeEnd, 22184);
    AIAddTextButton(r, kFirst, 302, 408, 100, "");
    Help(r, kFirst, 22185);
    AIAddTextButton(r, kLast, 582, 408, 100, "");
    Help(r, kLast, 22186);
    UpdateInterface();
}

// Popups open on the press, while typed values, check boxes and buttons take effect on the
// release. What data points to depends on the message, so g may be read in the gadget and stepper
// cases only; the slider and key cases cast data to their own types.
int cModifyProject::DoMsg(HReq* r, int message, void* data)
{
    auto const* g = static_cast<AIGadgetMsg const*>(data);
    switch (message) {
    case kAIMsgAskClose:
        // The position has to be read while the request still exists. Clearing req stops later
        // drawing and tells that the request is gone.
        AIGetReqPos(r, &sgX, &sgY);
        req = nullptr;
        break;
    case kAIMsgGadgetDown:
        if (!g)
            break;
        if (g->id == kPreset) {
            PopupConfigName();
        } else if (g->id == kRatePopup) {
            static constexpr double kRates[] = {10, 12.5, 15, 24, 25, 29.97, 30, 50, 60};
            static constexpr char const* kNames[] = {"10", "12.5", "15", "24", "25", "29.97", "30", "50", "60"};
            PopTool pop;
            for (int i = 0; i < 9; ++i)
                pop.AddLine(W(kNames[i]), i, 0, nullptr);
            int const c = AIOpenPopup(pop.GetPop(), 0);
            if (c >= 0 && c < 9) {
                rate = kRates[c];
                UpdateInterface();
            }
        } else if (g->id == kAspectPopup) {
            PopTool pop;
            for (int i = 0; i < 3; ++i)
                pop.AddLine(W(Text(22103 + i)), i, 0, nullptr);
            int const c = AIOpenPopup(pop.GetPop(), 0);
            if (c >= 0 && c < 3) {
                // The inverses of the ratios 1, 0.9 and 1.067, in the order of the popup's lines.
                inverseAspect = c == 0 ? 1.0 : c == 1 ? 10.0 / 9.0 : 1.0 / 1.067;
                UpdateInterface();
            }
        } else if (g->id == kField) {
            // The ids are the field order values themselves, so the choice is stored directly
            // although the lines are listed as 0, 2, 1.
            PopTool pop;
            pop.AddLine(W(Text(22120)), 0, fieldOrder == 0 ? kPopChecked : 0, nullptr);
            pop.AddLine(W(Text(22122)), 2, fieldOrder == 2 ? kPopChecked : 0, nullptr);
            pop.AddLine(W(Text(22121)), 1, fieldOrder == 1 ? kPopChecked : 0, nullptr);
            int const c = AIOpenPopup(pop.GetPop(), 0);
            if (c >= 0 && c <= 2 && c != fieldOrder) {
                fieldOrder = c;
                UpdateInterface();
            }
        } else if (g->id == kRotationStep) {
            // Each drag starts from the current angle, not from where an earlier one stopped.
            sgTempRot = rotation;
        }
        break;
    case kAIMsgGadgetUp:
        if (!g)
            break;
        switch (g->id) {
        case kKeepAspect:
            keepAspect = !keepAspect;
            AIChangeCheckBox(r, kKeepAspect, keepAspect);
            break;
        case kWidth:
            width = BoundPageSide(AIGetTextButton(r, kWidth).ToDouble());
            ChangeAspect(false);
            UpdateInterface();
            break;
        case kHeight:
            height = BoundPageSide(AIGetTextButton(r, kHeight).ToDouble());
            ChangeAspect(true);
            UpdateInterface();
            break;
        case kWidthStep:
        case kHeightStep:
            // While the stepper moves, the size fields follow, and the page size text too if the
            // aspect is locked. The release brings the rest up to date, such as the preset name.
            UpdateInterface();
            break;
        case kRate: {
            rate = nFrameRate::Checked(AIGetTextButton(r, kRate).ToDouble(), rate);
            DrawImage();
            UpdateInterface();
            break;
        }
        case kAspect: {
            double const a = AIGetTextButton(r, kAspect).ToDouble();
            // Written as a negated test so that a value that is not a number is caught along with
            // zero and negatives. 0.05 gives 10, 20 gives 0.1 and 0.9 gives about 1.111, so the
            // inverse stays within 0.1 to 10.
            inverseAspect = !(a >= 0.1) ? 10.0 : a > 10 ? 0.1 : 1.0 / a;
            DrawImage();
            UpdateInterface();
            break;
        }
        case kRotation:
        case kRotationStep:
            // A typed angle and a finished drag end alike, cut to a quarter turn. sgTempRot then
            // takes the cut value, so the remainder of a drag is dropped.
            rotation = ModifyRotation(g->id == kRotation ? AIGetTextButton(r, kRotation).ToInt() : sgTempRot);
            AISetTextButtonEx(r, kRotation, "%d", rotation);
            DrawNewPageSize();
            DrawImage();
            sgTempRot = rotation;
            break;
        case kConvert:
            if (Convert()) {
                // Set before closing, since OpenModifyProjectPanel returns this member once the
                // request has gone.
                converted = true;
                AICloseReq(r);
            }
            break;
        case kCancel:
            AICloseReq(r);
            break;
        case kStretchImage:
            stretchImage = !stretchImage;
            AIChangeCheckBox(r, g->id, stretchImage);
            break;
        case kCorrectAspect:
            correctAspect = !correctAspect;
            AIChangeCheckBox(r, g->id, correctAspect);
            break;
        case kStretchRate:
            stretchRate = !stretchRate;
            AIChangeCheckBox(r, g->id, stretchRate);
            break;
        case kTimeInterpolation:
            timeInterpolation = !timeInterpolation;
            AIChangeCheckBox(r, g->id, timeInterpolation);
            break;
        case kRemoveProject:
            removeProject = !removeProject;
            AIChangeCheckBox(r, g->id, removeProject);
            break;
        case kRangeStart:
            // A start placed after the end pulls the end along: range 10 to 20 with position 30
            // becomes 30 to 30. kRangeEnd mirrors this, and position 5 would give 5 to 5.
            first = position;
            if (first > last)
                last = first;
            ShowFrame(kFirst, first);
            ShowFrame(kLast, last);
            break;
        case kRangeEnd:
            last = position;
            if (first > last)
                first = last;
            ShowFrame(kFirst, first);
            ShowFrame(kLast, last);
            break;
        case kFirst:
            first = TypedFrame(kFirst);
            last = std::max(first, last);
            ShowFrame(kFirst, first);
            ShowFrame(kLast, last);
            break;
        case kLast:
            last = TypedFrame(kLast);
            first = std::min(first, last);
            ShowFrame(kFirst, first);
            ShowFrame(kLast, last);
            break;
        case kPosition: {
            int const p = TypedFrame(kPosition);
            if (p != position) {
                // A typed position names a whole frame, so it starts at field 0: frame 12 puts the
                // slider of a source with fields at 24.
                position = p;
                field = 0;
                bool const fields = sourceField != 0;
                AIChangeSlider(r, kSlider, fields ? 2 * count : count, 1, fields ? 2 * position : position, 0, 0, 0);
                DrawImage();
            }
            break;
        }
        default:
            break;
        }
        break;
    case kAIMsgMiniSlider:
        if (!g)
            break;
        if (g->id == kWidthStep) {
            width = BoundPageSide(double(width) + g->step);
            ChangeAspect(false);
            AISetTextButtonEx(r, kWidth, "%d", width);
        } else if (g->id == kHeightStep) {
            height = BoundPageSide(double(height) + g->step);
            ChangeAspect(true);
            AISetTextButtonEx(r, kHeight, "%d", height);
        } else if (g->id == kRotationStep) {
            // Nine steps of 10 degrees from 0 reach the first quarter turn; up to 80 the field
            // still shows 0. The limits keep the running sum far from integer overflow. The
            // preview and rotation itself wait for the release.
            sgTempRot = std::clamp(sgTempRot + 10 * g->step, -1000000, 1000000);
            AISetTextButtonEx(r, kRotation, "%d", ModifyRotation(sgTempRot));
        }
        break;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease:
        if (auto const* s = static_cast<AISliderMsg const*>(data); s && s->id == kSlider) {
            // Negative positions are cut to 0 first, so that v % 2 is 0 or 1. With fields, 25
            // means frame 12, field 1.
            int const v = std::max(0, s->posX);
            if (sourceField != 0) {
                position = std::min(v / 2, count - 1);
                field = v % 2;
            } else {
                position = std::min(v, count - 1);
            }
            DrawImage();
        }
        break;
    case kAIMsgKey:
        if (auto const* k = static_cast<AIKeyMsg const*>(data)) {
            for (int i = 0; i < k->keys.Length(); ++i) {
                // 13 is Return and converts; 27 is Escape and cancels. The loop ends at the first
                // of either, so later keys in the same message are not read after the request may
                // have closed.
                if (k->keys[i] == 13) {
                    if (Convert()) {
                        converted = true;
                        AICloseReq(r);
                    }
                    break;
                }
                if (k->keys[i] == 27) {
                    AICloseReq(r);
                    break;
                }
            }
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

// Cuts towards zero to a multiple of 90, on both sides of it: 100 gives 90, 89 gives 0, -100 gives
// -90. Whole turns are kept, so 450 stays 450 until Normalised reduces it.
int ModifyRotation(int degrees)
{
    return degrees / 90 * 90;
}

// Rounds to the nearest pixel: with a 1920 by 1080 source, width 1000 gives 562.5 and so 563. The
// result is at least 1, and a source width of 0 is taken as 1 to avoid a division by zero.
int KeepAspectHeight(int width, int sourceW, int sourceH)
{
    return std::max(1, int(double(width) * sourceH / std::max(1, sourceW) + 0.5));
}

int KeepAspectWidth(int height, int sourceW, int sourceH)
{
    return std::max(1, int(double(height) * sourceW / std::max(1, sourceH) + 0.5));
}

void RotatedPageSize(int width, int height, int rotation, int* outW, int* outH)
{
    bool const quarter = Normalised(rotation) % 180 != 0;
    *outW = int((quarter ? height : width) + 0.499);
    *outH = int((quarter ? width : height) + 0.4999);
}

// Without a panel in the user data the message is answered with 1, the same value DoMsg returns.
int AISequenceFonc(HReq* req, int message, void* data)
{
    auto* panel = static_cast<cModifyProject*>(AIGetUserData(req));
    return panel ? panel->DoMsg(req, message, data) : 1;
}

bool OpenModifyProjectPanel(cMultiProject* project)
{
    if (!project)
        return false;
    cModifyProject panel(project);
    panel.LoadSettings();
    panel.Open();
    panel.OpenPanel();
    panel.converted = false;
    if (panel.req) {
        // Pointer and id are saved because the close message sets panel.req to null. After
        // AILockReq the request may already be gone, so IsValidReq checks both before it is closed
        // here. It must not stay open past this function, as its user data points to the local
        // panel.
        int const id = panel.req->id;
        HReq* req = panel.req;
        AILockReq(req);
        if (IsValidReq(req, id))
            AICloseReq(req);
    }
    panel.SaveSettings();
    return panel.converted;
}
