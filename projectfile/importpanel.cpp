/*
 * Builds the import window and turns what is done in it into changes of the open footage and of
 * the import settings. Its gadgets are known by number: DoMsg opens popups on a press and passes a
 * release to GadgetUp, which changes the sequence, the range or a static setting and redraws what
 * depends on it. UpdateInterface writes the whole state back to the gadgets and is run after
 * changes that touch several of them. OpenImportFootagePanel finds footage that opens before it
 * shows the window, and the functions at the end go through the same steps without waiting for a
 * user.
 */
#include "projectfile/importpanel.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/savebreak.h"
#include "formats/alphamode.h"
#include "formats/fileformat.h"
#include "layerpanel/fieldpreview.h"
#include "layerpanel/formatlines.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/timecode.h"
#include "platform/textdrawing.h"
#include "project/framerate.h"
#include "project/checkerboard.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "projectfile/filebrowser.h"
#include "projectfile/footagepanel.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/importfootage.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectfilereaders.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/busypointer.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The preview is square, so upright and turned footage have the same room. It starts at 302, right
// of the separator at 293, and ends at 782 within the width of 791.
constexpr int kPanelW = 791, kPanelH = 548, kTabTop = 342;
constexpr int kStatW = 275, kStatH = 68, kPageW = 275, kPageH = 39, kPreviewSide = 480;
// The rotation during a drag of the mini slider, before rounding. The steps are 5 degrees and the
// field shows multiples of 90, so the sum must be kept here: from 0, 17 steps make 85 and still
// show 0, and the 18th shows 90.
int temprot = 0;

char const* T(int n)
{
    return GetLocalString(n);
}

cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

// The rotation typed, truncated toward zero to a multiple of 90.
int Quarter(long long degrees)
{
    // Brought into the range of int before the conversion. Dividing and multiplying back cannot
    // enlarge the number, so the result fits too: 179 gives 90 and -135 gives -90.
    degrees = std::clamp<long long>(degrees, INT_MIN, INT_MAX);
    return int(degrees / 90 * 90);
}

bool PresetMatches(cPageSize const& p, MovieSequence const* m)
{
    return FootagePresetMatches(p, m->mWidth, m->mHeight, m->mFrameRate, m->mPixelAspect, m->mFieldOrder);
}

// The label and the help are numbers of localized texts. The boxes share one column, so a tab
// gives just the row.
void Check(HReq* req, int id, int y, int label, int help, bool on)
{
    AIAddCheckBox(req, id, 196, y, T(label), on ? 1 : 0);
    AISetButtonInfo(req, id, T(help));
}

// Gives the button a block of its own size as image 0, which the drawing methods fetch again and
// paint into.
void Image(HReq* req, int id, int x, int y, int w, int h, int help)
{
    AIAddInvertButton(req, id, x, y, w, h, "");
    AIChangeButtonImage(req, id, AllocBlock(w, h), 0);
    AISetButtonInfo(req, id, T(help));
}

} // namespace

// The text depends on the footage's rate, so it must be written again when the rate changes.
// Without a window or footage nothing happens.
void cImportFootage::SetFrameText(int id, int frame)
{
    if (PanelOpen() && mMovie)
        AISetTextButton(mReq, id, FootageFrameText(frame, 0, mMovie->mFrameRate));
}

// Needs the window and footage, both of which GadgetUp has tested. The typed frame is clamped
// while still a long long, so a huge number ends at the last frame instead of wrapping.
int cImportFootage::ParseFrame(int id) const
{
    long long const f = FootageTypedFrame(AIGetTextButton(mReq, id), 0, mMovie->mFrameRate);
    return int(std::clamp<long long>(f, 0, mMovie->mFrameCount - 1));
}

// A negative tab rebuilds the gadgets of the current one, which is how OpenPanel fills a new
// window.
void cImportFootage::SetTab(int tab)
{
    if (tab >= 0 && tab == smCurrentTab && PanelOpen())
        return;
    // Stored before the window is tested, so that a tab chosen before opening is the one OpenPanel
    // shows.
    if (tab >= 0)
        smCurrentTab = tab;
    if (!PanelOpen())
        return;
    // The tabs share these numbers at different rows, so the former tab's gadgets go before the
    // new ones are added under the same numbers.
    for (int id = 34; id <= 40; ++id)
        AIRemoveButton(mReq, id);
    AIRemoveButton(mReq, 2);
    AIRemoveButton(mReq, 29);
    int y = mTabTop;
    // A setting has the same number on the tabs that offer it, so GadgetUp and UpdateInterface
    // need not know which tab is shown.
    switch (smCurrentTab) {
    case 0:
        Check(mReq, 40, y, 3025, 3093, smImportAudio);
        Check(mReq, 39, y + 20, 3026, 3094, smSingleFrame);
        break;
    case 1:
        Check(mReq, 35, y, 3027, 3095, smStretchToProjectSize);
        Check(mReq, 36, y + 20, 3028, 3096, smCorrectAspect);
        Check(mReq, 37, y + 40, 3029, 3097, smStretchToProjectRate);
        Check(mReq, 38, y + 60, 3030, 3098, smTimeInterpolation);
        Check(mReq, 39, y + 80, 3026, 3094, smSingleFrame);
        break;
    case 2:
        Check(mReq, 36, y, 3028, 3096, smCorrectAspect);
        Check(mReq, 37, y + 20, 3029, 3097, smStretchToProjectRate);
        Check(mReq, 38, y + 40, 3030, 3098, smTimeInterpolation);
        Check(mReq, 39, y + 60, 3026, 3094, smSingleFrame);
        break;
    default: break;
    }
    // The project and the brush have a size of their own to show. A layer lies in a page that
    // exists already, so its tab goes without this box.
    if (smCurrentTab == 0 || smCurrentTab == 2) {
        AIAddHSeparator(mReq, 29, 0, 464, 293, nullptr);
        Image(mReq, 2, 9, 472, kPageW, kPageH, smCurrentTab == 0 ? 3091 : 3092);
        DrawNewPageSize();
    }
}

// Adds the gadgets from top to bottom, first the left column and then the preview with its range
// controls. Nothing is added when OpenWindow refuses.
void cImportFootage::OpenPanel()
{
    if (!OpenWindow(kPanelW, kPanelH, sReqX, sReqY, T(3000)))
        return;
    HReq* r = mReq;
    AIAddVSeparator(r, 30, 293, 0, kPanelH);
    Image(r, 1, 9, 5, kStatW, kStatH, 3070);
    AIAddHSeparator(r, 3, 0, 79, 293, nullptr);
    AIAddDialogButton(r, 4, 9, 87, 61, 0, T(3010));
    AISetButtonInfo(r, 4, T(3071));
    AIAddTextButton(r, 5, 74, 87, 212, "");
    AILockTextButton(r, 5, 1);
    AISetButtonInfo(r, 5, T(3072));
    AIAddCheckBox(r, 6, 74, 107, T(3011), smPreload ? 1 : 0);
    AISetButtonInfo(r, 6, T(3073));
    AIAddHSeparator(r, 7, 0, 127, 293, nullptr);
    AIAddFlatButton(r, 10, 9, 135, 140, 0, T(3012));
    AIAddTextButton(r, 11, 152, 135, 132, "");
    AISetButtonInfo(r, 11, T(3074));
    AIAddFlatButton(r, 9, 9, 155, 140, 0, T(3013));
    AIAddPopupButton(r, 8, 152, 155, 132, 16, T(3055));
    AISetButtonInfo(r, 8, T(3075));
    struct Field {
        int id, y, label, help;
        bool locked;
    };
    // Width and height are the file's and locked, while the rate and the aspect can be typed over.
    for (Field f : {Field{12, 175, 3014, 3076, true}, Field{14, 195, 3015, 3077, true},
                    Field{16, 215, 3016, 3078, false}, Field{18, 235, 3017, 3079, false}}) {
        AIAddTextButton(r, f.id, 196, f.y, 66, T(f.label));
        AISetButtonInfo(r, f.id, T(f.help));
        if (f.locked)
            AILockTextButton(r, f.id, 1);
    }
    AIAddPopupButton(r, 17, 265, 215, 19, 16, "");
    AISetButtonInfo(r, 17, T(3078));
    AIAddPopupButton(r, 19, 265, 235, 19, 16, "");
    AISetButtonInfo(r, 19, T(3079));
    AIAddFlatButton(r, 22, 9, 255, 187, 16, T(3018));
    AIAddPopupButton(r, 23, 196, 255, 88, 16, "");
    AISetButtonInfo(r, 23, T(3080));
    AIAddFlatButton(r, 20, 9, 275, 187, 16, T(3019));
    AIAddPopupButton(r, 21, 196, 275, 88, 16, "");
    AISetButtonInfo(r, 21, T(3081));
    AIAddTextButton(r, 24, 196, 295, 66, T(3020));
    AISetTextButtonUnit(r, 24, W(T(1051)));
    AISetButtonInfo(r, 24, T(3082));
    // Works on the rotation field 24 beside it: the drag writes its value there, and the release
    // reads it back.
    AIAddMiniSlider(r, 25, 265, 295, "");
    cArray<cWString> tabs;
    // The index of a tab is used directly as smCurrentTab, so the order of these labels must
    // follow the switch in Load.
    for (int n : {3031, 3032, 3033})
        tabs.Append(W(T(n)));
    AIAddTabs(r, 33, 9, 317, 270, 17, smCurrentTab, tabs);
    AISetButtonInfo(r, 33, T(3069));
    AIAddHSeparator(r, 26, 0, 334, 293, nullptr);
    mTabTop = kTabTop;
    // Needs mTabTop, set just above, as the row of its first check box.
    SetTab(-1);
    AIAddHSeparator(r, 28, 0, 517, 293, nullptr);
    AIAddActionButton(r, 31, 12, 525, 100, 0, T(3021));
    AISetButtonInfo(r, 31, T(3083));
    AIAddActionButton(r, 32, 183, 525, 100, 0, T(3022));
    AISetButtonInfo(r, 32, T(3084));
    Image(r, 42, 302, 5, kPreviewSide, kPreviewSide, 3087);
    AIAddActionButton(r, 43, 302, 488, 100, 0, T(3023));
    AISetButtonInfo(r, 43, T(3085));
    AIAddActionButton(r, 44, 682, 488, 100, 0, T(3024));
    AISetButtonInfo(r, 44, T(3086));
    AIAddTextButton(r, 45, 302, 508, 100, "");
    AISetButtonInfo(r, 45, T(3088));
    AIAddTextButton(r, 47, 492, 508, 100, "");
    AISetButtonInfo(r, 47, T(3090));
    AIAddTextButton(r, 46, 682, 508, 100, "");
    AISetButtonInfo(r, 46, T(3089));
    AIAddSlider(r, 48, 302, 528, 480, 0, 1, 1, 0, 0, 0, 0, 1);
    Attach();
    // Comes last because it fills the gadgets made above, the slider and the preview among them.
    UpdateInterface();
}

// OpenMovie calls this also before there is a window, and then it does nothing.
void cImportFootage::UpdateInterface()
{
    if (!PanelOpen() || !mMovie)
        return;
    HReq* r = mReq;
    AISetTextButton(r, 5, mPath);
    AIChangeCheckBox(r, 6, smPreload);
    AISetTextButton(r, 11, mName);
    AISetTextButtonEx(r, 12, "%d", mMovie->mWidth);
    AISetTextButtonEx(r, 14, "%d", mMovie->mHeight);
    AISetTextButtonEx(r, 16, "%.3f", mMovie->mFrameRate);
    // The sequence keeps the aspect as a height factor and the window shows its reciprocal, so 0.5
    // appears as 2.000. OpenMovie has replaced an aspect of 0.
    AISetTextButtonEx(r, 18, "%.3f", 1.0 / mMovie->mPixelAspect);
    SetFrameText(45, mFirst);
    SetFrameText(46, mLast);
    // The settings of all three tabs are written, whichever tab is shown.
    AIChangeCheckBox(r, 35, smStretchToProjectSize);
    AIChangeCheckBox(r, 36, smCorrectAspect);
    AIChangeCheckBox(r, 37, smStretchToProjectRate);
    AIChangeCheckBox(r, 38, smTimeInterpolation);
    AIChangeCheckBox(r, 39, smSingleFrame);
    AIChangeCheckBox(r, 40, smImportAudio);
    AISetTextButtonEx(r, 24, "%d", mRotation);
    ShowSlider(48, mMovie, mCurrent, mSecondField);
    DrawConfigName();
    DrawFieldMode();
    DrawAlphaMode();
    DrawStat();
    DrawNewPageSize();
    // Cleared first, because DrawImage returns early when the frame cannot be read, and the block
    // would then still hold the former picture.
    if (RGBABlock* block = AIGetButtonImage(r, 42, 0))
        block->Clear();
    DrawImage();
}

// Reads the current frame, fits it into the square by its displayed proportions, centres it, and
// turns it when asked. A quit is tested during the reading and the scaling, and once more before
// the result is shown.
void cImportFootage::DrawImage()
{
    if (!PanelOpen() || !mMovie)
        return;
    SetFrameText(47, mCurrent);
    // mRotation may lie beyond a half turn while the panel is open. Reduced here, 270 becomes -90,
    // so that the sign below gives the direction of the turn.
    int const rotation = ImportRotation(mRotation);
    // A picture of 32767 rows takes seconds to shrink: a quit ends the preview.
    RGBABlock* block = ReadPreview(mMovie, mCurrent, mSecondField, 42, true, LoadBreakPending);
    if (!block)
        return;
    block->Clear();
    // The displayed size in square pixels: the width as it is and the height times the aspect,
    // swapped for footage on its side.
    float w = float(mPreview->width), h = float(mPreview->height * mMovie->mPixelAspect);
    bool const turned = ImportTurned(rotation);
    if (turned)
        std::swap(w, h);
    int dw, dh;
    // Footage smaller than the square both ways is shown at its own size and not enlarged. Other
    // footage fills one side: 720 x 576 with square pixels gives 480 x 384, and 1080 x 1920 gives
    // 270 x 480.
    if (float(block->width) > w && float(block->height) > h) {
        dw = int(w);
        dh = int(h);
    } else if (w / h > float(block->width) / float(block->height)) {
        dw = block->width;
        float const v = float(block->width) * h / w + 0.0001f;
        dh = v > 1.0f ? int(v) : 1;
    } else {
        dh = block->height;
        float const v = float(block->height) * w / h + 0.0001f;
        dw = v > 1.0f ? int(v) : 1;
    }
    // At its own size a very flat picture can truncate to 0, as one row at an aspect of 0.1 does.
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
    int const x = (block->width - dw) / 2, y = (block->height - dh) / 2;
    // A quarter turn has its direction in the sign. Upright footage passes through the scaler,
    // which gets 1 for a half turn; both signs are tested since ImportRotation keeps them apart.
    if (turned)
        nField::Rotate(mPreview, nField::kFrame, block, nField::kFrame, x, y, dw, dh, rotation > 0 ? 1 : -1,
                       LoadBreakPending);
    else
        nField::BlitTrilinear(mPreview, nField::kFrame, block, nField::kFrame, x, y, dw, dh,
                              rotation == 180 || rotation == -180 ? 1 : 0, LoadBreakPending);
    // A preview the quit cut short is not shown.
    if (LoadBreakPending()) {
        block->Clear();
        return;
    }
    ShowPreview(block, x, y, dw, dh, 42);
}

// Describes the project that receives the footage, not the footage. Without a project ShowStat
// gets null for the name and the facts.
void cImportFootage::DrawStat()
{
    cMultiProject const* p = mProject;
    cWString const name = p ? W(p->mName) : cWString();
    cFormatFacts facts{};
    if (p)
        facts = {p->mWidth, p->mHeight, p->mPixelRatio, p->mFieldOrder, p->mFrameRate};
    ShowStat(80, 3060, p ? &name : nullptr, 190, 3061, 3035, p ? &facts : nullptr);
}

void cImportFootage::DrawNewPageSize()
{
    // SetTab adds the image 2 on these two tabs alone.
    if (!PanelOpen() || !mMovie || (smCurrentTab != 0 && smCurrentTab != 2))
        return;
    RGBABlock* block = AIGetButtonImage(mReq, 2, 0);
    if (!block)
        return;
    block->Clear();
    Pixel const colour = AIGUIColor()->mGadgetTextOutside;
    cWString const title = W(T(smCurrentTab == 0 ? 3066 : 3067));
    HTextTrans(block, (block->width - StringLength(title)) / 2, 8, title, colour);
    // The sides are swapped in square pixels and the height is then divided by the aspect again,
    // so turned footage of 1920 x 1080 at 0.5 shows 540 x 3840, as ImportPageSize gives it.
    double fw = mMovie->mWidth, fh = mMovie->mHeight * mMovie->mPixelAspect;
    if (ImportTurned(ImportRotation(mRotation)))
        std::swap(fw, fh);
    char text[128];
    std::snprintf(text, sizeof text, "%d x %d %s", int(std::floor(fw)), int(std::floor(fh / mMovie->mPixelAspect)),
                  T(3068));
    cWString const size = W(text);
    HTextTrans(block, (block->width - StringLength(size)) / 2, 26, size, colour);
    AIRefreshButton(mReq, 2);
}

void cImportFootage::DrawConfigName()
{
    if (!PanelOpen() || !mMovie)
        return;
    AIChangeButtonName(mReq, 8,
                       FootagePresetName(mMovie->mWidth, mMovie->mHeight, mMovie->mFrameRate, mMovie->mPixelAspect,
                                         mMovie->mFieldOrder, W(T(3055))));
}

void cImportFootage::DrawFieldMode()
{
    // The order is added to a text number, so a value outside 0 to 2 would name an unrelated text.
    // The button then keeps what it showed.
    if (PanelOpen() && mMovie && mMovie->mFieldOrder >= 0 && mMovie->mFieldOrder <= 2)
        AIChangeButtonName(mReq, 23, T(3035 + mMovie->mFieldOrder));
}

void cImportFootage::DrawAlphaMode()
{
    // Indexed by the alpha mode, like the table in PopupAlpha. The texts differ for modes 1 and 2,
    // but the order of the two tables must stay the same.
    static int const kTexts[] = {3045, 3046, 3048, 3050, 3051};
    if (PanelOpen() && mMovie && mMovie->mAlphaMode >= 0 && mMovie->mAlphaMode <= 4)
        AIChangeButtonName(mReq, 21, T(kTexts[mMovie->mAlphaMode]));
}

// Refreshes the whole window, because the frame texts and the preset name are worked out from the
// rate too. Like the other popups it uses mMovie without a test, which DoMsg has made before the
// call.
void cImportFootage::PopupFrameRate()
{
    if (FootagePickRate(mMovie->mFrameRate))
        UpdateInterface();
}

void cImportFootage::PopupAspectRatio()
{
    if (FootagePickAspect(3040, mMovie->mPixelAspect))
        UpdateInterface();
}

void cImportFootage::PopupField()
{
    if (FootagePickField(3035, mMovie->mFieldOrder))
        UpdateInterface();
}

void cImportFootage::PopupAlpha()
{
    static int const kTexts[] = {3045, 3047, 3049, 3050, 3051};
    PopTool pop;
    for (int mode = 0; mode < 5; ++mode)
        pop.AddLine(T(kTexts[mode]), mode, mMovie->mAlphaMode == mode ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    // A popup closed without a choice gives a value outside the modes. The mode already set is
    // left alone too, which spares reading the preview again.
    if (chosen < 0 || chosen > 4 || chosen == mMovie->mAlphaMode)
        return;
    mMovie->mAlphaMode = chosen;
    DrawAlphaMode();
    DrawImage();
}

// Offers the page presets and takes over the field order, aspect and rate of the one chosen. Its
// width and height are not taken, since the size of footage is the file's.
void cImportFootage::PopupConfigName()
{
    std::vector<cPageSize> const& presets = GetConfigPageSize();
    if (presets.empty())
        return;
    PopTool pop;
    for (std::size_t i = 0; i < presets.size(); ++i)
        pop.AddLine(presets[i].name, int(i), PresetMatches(presets[i], mMovie) ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    if (chosen < 0 || std::size_t(chosen) >= presets.size())
        return;
    cPageSize const& p = presets[std::size_t(chosen)];
    // Kept within the three orders that DrawFieldMode has texts for.
    mMovie->mFieldOrder = std::clamp(p.fieldOrder, 0, 2);
    // A preset states the ratio as the window shows it, the reciprocal of the stored aspect: 2 is
    // stored as 0.5. A ratio of 0 or less leaves the footage's aspect and avoids the division.
    if (p.ratio > 0)
        mMovie->mPixelAspect = 1.0 / p.ratio;
    mMovie->mFrameRate = nFrameRate::Checked(p.frameRate, mMovie->mFrameRate);
    UpdateInterface();
}

int cImportFootage::DoMsg(HReq* req, int message, void* data)
{
    // What data points to depends on the message, so g may be used in the gadget cases alone; the
    // slider, tab and key cases read data in their own way.
    auto const* g = static_cast<AIGadgetMsg const*>(data);
    switch (message) {
    case kAIMsgAskClose:
        return Closed(req, sReqX, sReqY);
    case kAIMsgGadgetDown:
        // Tested once for the popups below, which use the footage directly.
        if (!g || !mMovie)
            return 1;
        switch (g->id) {
        case 8: PopupConfigName(); break;
        case 17: PopupFrameRate(); break;
        case 19: PopupAspectRatio(); break;
        case 21: PopupAlpha(); break;
        case 23: PopupField(); break;
        // The drag starts from the rotation in force.
        case 25: temprot = mRotation; break;
        default: break;
        }
        return 1;
    case kAIMsgGadgetUp:
        if (g)
            GadgetUp(g->id);
        return 1;
    case kAIMsgMiniSlider:
        if (g && g->id == 25) {
            // Summed as a long long and clamped, so that neither the product nor the sum can
            // overflow an int.
            temprot = int(std::clamp<long long>((long long)temprot + 5LL * g->step, INT_MIN, INT_MAX));
            // Only the text changes during the drag. mRotation and the preview follow on release,
            // when GadgetUp reads this field, so the picture is not read again at every step.
            AISetTextButtonEx(req, 24, "%d", Quarter(temprot));
        }
        return 1;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease:
        // The frame and field are updated by the call, and the picture is read again when it
        // reports true.
        if (SliderFrame(data, 48, mMovie, mCurrent, mSecondField))
            DrawImage();
        return 1;
    case kAIMsgTab: {
        auto const* t = static_cast<AIIndexMsg const*>(data);
        if (t && t->id == 33)
            SetTab(std::clamp(t->index, 0, 2));
        return 1;
    }
    case kAIMsgKey:
        // A positive key acts as the import button and a negative one closes the panel without
        // importing.
        if (int const key = Key(data); key > 0)
            GadgetUp(31);
        else if (key < 0)
            ClosePanel();
        return 1;
    default: return 1;
    }
}

// The first switch holds what works without footage. The second changes the footage or its range
// and is reached with mMovie set.
void cImportFootage::GadgetUp(int id)
{
    if (!PanelOpen())
        return;
    HReq* r = mReq;
    switch (id) {
    case 4:
        if (cFileBrowser* browser = nProjectFileHooks::FileBrowser()) {
            browser->Title(W(T(3000)));
            if (browser->Open(true)) {
                cBusyPointer busy;
                // If the chosen file does not open, the former footage stays in the panel with its
                // range.
                OpenMovie(browser->Path());
            }
        }
        return;
    case 6: Toggle(id, smPreload); return;
    case 11:
        mName = AIGetTextButton(r, 11);
        AISetTextButton(r, 11, mName);
        return;
    case 31:
        // A failed import leaves the panel open for another try. After a success mMovie is certain
        // to be set, as the three imports refuse without it, so its alpha mode can be read here
        // and passed on.
        if (Load()) {
            SetAlphaLoadMode(eAlphaMode(mMovie->mAlphaMode));
            if (cFileBrowser* browser = nProjectFileHooks::FileBrowser())
                browser->Path(mPath);
            ClosePanel();
            mLoaded = true;
        }
        return;
    case 32: ClosePanel(); return;
    case 35: Toggle(id, smStretchToProjectSize); return;
    case 36: Toggle(id, smCorrectAspect); return;
    case 37: Toggle(id, smStretchToProjectRate); return;
    case 38: Toggle(id, smTimeInterpolation); return;
    case 39: Toggle(id, smSingleFrame); return;
    case 40: Toggle(id, smImportAudio); return;
    default: break;
    }
    if (!mMovie)
        return;
    int const last = mMovie->mFrameCount - 1;
    switch (id) {
    case 16: {
        // The checked value is written back to the field, so the user sees the rate that applies.
        double const v = nFrameRate::Checked(AIGetTextButton(r, 16).ToDouble(), mMovie->mFrameRate);
        mMovie->mFrameRate = v;
        AISetTextButtonEx(r, 16, "%.3f", v);
        DrawImage();
        break;
    }
    case 18: {
        double const v = AIGetTextButton(r, 18).ToDouble();
        // The typed number is the reciprocal of the stored aspect and is held to 0.1 to 10: 2
        // stores 0.5, 20 stores 0.1 and shows 10.000, and 0 stores 10 and shows 0.100. The test v
        // == v fails for a NaN, which is treated like a number too small.
        mMovie->mPixelAspect = v > 10 ? 0.1 : (v < 0.1 || !(v == v) ? 10.0 : 1.0 / v);
        AISetTextButtonEx(r, 18, "%.3f", 1.0 / mMovie->mPixelAspect);
        DrawImage();
        break;
    }
    case 24:
    case 25:
        // Serves the typed field and the release of the mini slider alike, since the drag has left
        // its value in the field. A typed 100 becomes 90 and is shown so.
        mRotation = Quarter(AIGetTextButton(r, 24).ToInt());
        AISetTextButtonEx(r, 24, "%d", mRotation);
        DrawNewPageSize();
        DrawImage();
        temprot = mRotation;
        break;
    case 43:
        // This and the next three cases keep the first frame at or before the last by moving the
        // other end along: with a range of 10 to 40 and the slider at 60, both ends become 60.
        mFirst = mCurrent;
        SetFrameText(45, mFirst);
        if (mFirst > mLast) {
            mLast = mFirst;
            SetFrameText(46, mLast);
        }
        break;
    case 44:
        mLast = mCurrent;
        SetFrameText(46, mLast);
        if (mFirst > mLast) {
            mFirst = mLast;
            SetFrameText(45, mFirst);
        }
        break;
    case 45:
        mFirst = ParseFrame(45);
        if (mLast < mFirst) {
            mLast = mFirst;
            SetFrameText(46, mLast);
        }
        // Written back because the typed frame may have been clamped or given in another form.
        SetFrameText(45, mFirst);
        break;
    case 46:
        mLast = ParseFrame(46);
        if (mLast < mFirst) {
            mFirst = mLast;
            SetFrameText(45, mFirst);
        }
        SetFrameText(46, mLast);
        break;
    case 47: {
        int const f = ParseFrame(47);
        // The same frame typed again does not read the picture anew.
        if (f != mCurrent) {
            mCurrent = std::clamp(f, 0, last);
            // A typed frame starts at its first field, whichever field the slider stood on.
            mSecondField = 0;
            ShowSlider(48, mMovie, mCurrent, 0);
            DrawImage();
        }
        SetFrameText(47, mCurrent);
        break;
    }
    default: break;
    }
}

// Returns once the window has closed. The settings are saved after a cancel too, so changed check
// boxes are kept, while mLoaded tells whether an import succeeded.
bool cImportFootage::Run()
{
    mLoaded = false;
    RunModal();
    SaveSettings();
    return mLoaded;
}

// Tries the given path first and asks with the file browser when it is empty or does not open. The
// import object lives on this stack and closes the footage when the function returns.
bool OpenImportFootagePanel(cWString const& path, cMultiProject* project, eImportMode mode, bool* opened)
{
    cImportFootage import(project);
    // Must come before SetTab below, or the stored tab would replace the one that the mode asks
    // for.
    cImportFootage::LoadSettings();
    bool open = !path.IsEmpty() && import.OpenMovie(path);
    if (!open) {
        cBusyPointer busy;
        cFileBrowser* browser = nProjectFileHooks::FileBrowser();
        if (browser) {
            browser->Title(W(T(3000)));
            if (browser->Open(true))
                open = import.OpenMovie(browser->Path());
            // A browser closed without a usable choice ends here too, with the empty path or the
            // file kind keeping it from being taken for a project.
            if (!open) {
                int w = 0, h = 0, kind = -1;
                cWString const chosen = browser->Path();
                // A project file chosen is opened as one; a refusal says why itself.
                if (!chosen.IsEmpty() && GetCacheFileInfo(chosen, &w, &h, &kind) && kind == nFileKind::kProject)
                    (void)LoadProject(cMBString(chosen).Chars());
            }
        }
    }
    // Tells whether footage was opened, which the return value does not: false there may also be a
    // cancelled import. A project file opened instead leaves both false.
    if (opened)
        *opened = open;
    if (open) {
        // The window is not open yet, so SetTab just stores the tab. A mode not listed keeps the
        // tab used last.
        switch (mode) {
        case kImportProject: import.SetTab(0); break;
        case kImportLayer: import.SetTab(1); break;
        case kImportBrush: import.SetTab(2); break;
        default: break;
        }
        return import.Run();
    }
    import.ClosePanel();
    // Reached when no footage was opened, so mLoaded still has its initial false.
    cImportFootage::SaveSettings();
    return import.mLoaded;
}

namespace {

// The panel as a user has it on a chosen file: opened on the file with its
// preview, then imported on the tab as Return does.
int ImportOnTab(char const* path, int tab)
{
    // The current project is the target, as for a user, and may be null; the layer import then
    // fails.
    cImportFootage import(cMultiProject::Current());
    cImportFootage::LoadSettings();
    if (!import.OpenMovie(cWString(path, cWString::eUTF8)))
        return 0;
    import.SetTab(tab);
    import.OpenPanel();
    // Called directly and not through the import button, so the remembered alpha mode and the
    // browser's path stay as they were. The settings are not saved either, though the tab stays
    // set in memory.
    bool const loaded = import.Load();
    import.ClosePanel();
    return loaded ? 1 : 0;
}

} // namespace

// The three functions differ in the tab their lambda passes. The lambdas capture nothing, so the
// result depends on no local state.
cPanelLoad ImportAsProjectLoad()
{
    return cPanelLoad{"import footage as a project", [](char const* path) { return ImportOnTab(path, 0); }};
}

cPanelLoad ImportAsLayerLoad()
{
    return cPanelLoad{"import footage as a layer", [](char const* path) { return ImportOnTab(path, 1); }};
}

cPanelLoad ImportAsBrushLoad()
{
    return cPanelLoad{"import footage as the brush", [](char const* path) { return ImportOnTab(path, 2); }};
}
