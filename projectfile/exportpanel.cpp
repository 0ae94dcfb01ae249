// The export footage panel's window: gadgets per tab, the preview, the
// statistics and the messages.
#include "projectfile/exportpanel.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "formats/filemode.h"
#include "layerpanel/fieldpreview.h"
#include "layerpanel/formatlines.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/timecode.h"
#include "platform/textdrawing.h"
#include "project/checkerboard.h"
#include "project/himage.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "projectfile/exportfootage.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filesaver.h"
#include "projectfile/footagepanel.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverqt.h"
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
#include "requester/reqrefresh.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The format as the Format popup's list names it.
char const* FormatName(int mode)
{
    char const* name = FileSaverName(mode);
    // The fallback names the current file mode, whatever mode was passed. The callers here pass
    // GetFileMode(), so the two agree.
    return name ? name : GetFileModeName();
}

// The options column is 293 wide. The preview starts at x 302, and 302 + 532 leaves a margin of 9
// in a panel of 843.
constexpr int kPanelW = 843, kPanelH = 648, kTabTop = 132;
constexpr int kPreviewW = 532, kPreviewH = 580;

char const* T(int n)
{
    return GetLocalString(n);
}

cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

// The text number for the button that shows the colour mode; the popup in OpenFileMode has its own
// set of texts. The modes are single bits so that a saver can offer several in one mask. A result
// of 0 tells DrawFileMode to leave the button as it is.
int ColourText(int mode)
{
    switch (mode) {
    case 1: return 3107;
    case 2: return 3108;
    case 4: return 3109;
    case 8: return 3110;
    case 16: return 3168;
    default: return 0;
    }
}

// Works like ColourText for the alpha form. The popup uses other texts for forms 1 and 2 and
// shares 3150 for form 4.
int AlphaText(int mode)
{
    switch (mode) {
    case 1: return 3146;
    case 2: return 3148;
    case 4: return 3150;
    default: return 0;
    }
}

// Makes a new saver for the current file mode on each call, so two results are separate objects.
// Code that changes a saver's mode lets go of it before redrawing, because the redraw makes savers
// of its own and must find the changed options.
std::unique_ptr<cFileFormatSaver> CurrentSaver()
{
    return std::unique_ptr<cFileFormatSaver>(NewFileSaver(GetFileMode()));
}

void Help(HReq* req, int id, int n)
{
    AISetButtonInfo(req, id, T(n));
}

// The name a project's file name makes: kept when it exists or holds a folder,
// else put in the home folder.
cWString ProjectFileName(cMultiProject const* project)
{
    cWString const name = W(project->mName);
    if (name.IsEmpty())
        return name;
    cFileSystemPath const path(name);
    // A bare name such as "shot" that does not exist goes to the home folder. A name with more
    // than one path component is kept even when nothing exists there yet.
    if (path.Exists() || path.Count() > 1)
        return name;
    cFileSystemPath home(cFileSystemPath::kHome);
    home += path.LastComponent();
    return home.WString();
}

} // namespace

void cExportFootage::ShowFrame(int id, int frame)
{
    if (PanelOpen() && mSource)
        AISetTextButton(mReq, id, FootageFrameText(frame, mSource->mFirstNumber, mSource->mFrameRate));
}

int cExportFootage::ParseFrame(int id)
{
    // mSource is read without a test, so a caller must have checked it; GadgetUp does so before
    // its range cases.
    long long const f = FootageTypedFrame(AIGetTextButton(mReq, id), mSource->mFirstNumber, mSource->mFrameRate);
    // The max keeps the upper bound at 0 for a source without frames, since std::clamp needs its
    // low bound not to exceed its high one.
    return int(std::clamp<long long>(f, 0, std::max(mSource->mFrameCount - 1, 0)));
}

void cExportFootage::OpenPanel()
{
    if (!OpenWindow(kPanelW, kPanelH, sReqX, sReqY, T(3100)))
        return;
    HReq* r = mReq;
    AIAddVSeparator(r, 44, 293, 0, kPanelH);
    cArray<cWString> tabs;
    for (int n : {3137, 3138, 3139})
        tabs.Append(W(T(n)));
    AIAddTabs(r, 48, 9, 5, 280, 17, smCurrentTab, tabs);
    Help(r, 48, 3170);
    AIAddHSeparator(r, 2, 0, 22, 293, nullptr);
    AIAddInvertButton(r, 1, 9, 30, 275, 68, "");
    // The button needs a block of its own size to draw into. Button 56 gets one too, and
    // UpdateInterface later fetches that block to clear it.
    AIChangeButtonImage(r, 1, AllocBlock(275, 68), 0);
    AIAddHSeparator(r, 3, 0, 104, 293, nullptr);
    AIAddFlatButton(r, 4, 9, 112, 63, 0, T(3115));
    AIAddPopupButton(r, 5, 74, 112, 132, 16, FormatName(GetFileMode()));
    Help(r, 5, 3173);
    AIAddHSeparator(r, 45, 0, 617, 293, nullptr);
    AIAddActionButton(r, 46, 12, 625, 100, 0, T(3128));
    Help(r, 46, 3185);
    AIAddActionButton(r, 47, 183, 625, 100, 0, T(3129));
    Help(r, 47, 3186);
    AIAddInvertButton(r, 56, 302, 5, kPreviewW, kPreviewH, "");
    AIChangeButtonImage(r, 56, AllocBlock(kPreviewW, kPreviewH), 0);
    Help(r, 56, 3189);
    AIAddTextButton(r, 61, 518, 608, 100, "");
    Help(r, 61, 3194);
    AIAddSlider(r, 62, 302, 628, kPreviewW, 0, 1, 1, 0, 0, 0, 0, 1);
    // These two positions must be set before OpenExportMode, which places the tab's gadgets from
    // them.
    mTabTop = kTabTop;
    mOptionsTop = 112;
    OpenExportMode();
    Attach();
    SetSequenceMode(smSequenceMode);
    // SetSequenceMode refreshes the gadgets only when a range is shown. In SingleImage mode this
    // call is the one that fills them.
    UpdateInterface();
}

void cExportFootage::OpenExportMode()
{
    if (!PanelOpen())
        return;
    HReq* r = mReq;
    // Takes away what an earlier tab or format put here, since the ids are used again below. The
    // ids from 44 to 48 and from 56 to 62 are left alone: they are the separators, tabs, main
    // buttons, preview and range gadgets, which do not belong to one tab.
    AIRemoveButton(r, 6);
    for (int id = 7; id <= 30; ++id)
        AIRemoveButton(r, id);
    for (int id = 32; id <= 42; ++id)
        AIRemoveButton(r, id);
    for (int id = 49; id <= 54; ++id)
        AIRemoveButton(r, id);
    int const y0 = mTabTop;
    if (smCurrentTab == 0 || smCurrentTab == 2) {
        AIAddDialogButton(r, 6, 210, mOptionsTop, 74, 0, T(3101));
        Help(r, 6, 3192);
        AIAddFlatButton(r, 14, 9, y0, 143, 0, T(3102));
        AIAddPopupButton(r, 15, 152, y0, 132, 16, "");
        Help(r, 15, 3193);
        // Must be set before the next call, which starts its rows at this height. The rows get a
        // fixed space, up to the separator at y0 + 108.
        mModeTop = y0 + 20;
        OpenFileFormatMode();
        AIAddHSeparator(r, 29, 0, y0 + 108, 293, nullptr);
        AIAddDialogButton(r, 8, 9, y0 + 116, 61, 0, T(3114));
        Help(r, 8, 3171);
        AIAddTextButton(r, 9, 74, y0 + 116, 212, "");
        Help(r, 9, 3172);
        AIAddCheckBox(r, 10, 196, y0 + 136, T(3111), smSequenceMode == SingleImage);
        Help(r, 10, 3202);
        AIAddCheckBox(r, 12, 196, y0 + 156, T(3112), smSequenceMode == NumberedFiles);
        Help(r, 12, 3203);
        // Leaves a free row for check box 11. UpdateInterface adds or removes that box, because it
        // depends on the format and not on the tab.
        mMovieTop = y0 + 176;
        AIAddHSeparator(r, 13, 0, y0 + 198, 293, nullptr);
        AIAddFlatButton(r, 17, 9, y0 + 206, 142, 0, T(smCurrentTab == 0 ? 3117 : 3118));
        AIAddPopupButton(r, 16, 152, y0 + 206, 132, 16, "");
        Help(r, 16, 3175);
        AIAddCheckBox(r, 18, 196, y0 + 226, T(3125), smKeepAspect);
        Help(r, 18, 3182);
        AIAddTextButton(r, 19, 196, y0 + 246, 66, T(3119));
        Help(r, 19, 3176);
        AIAddMiniSlider(r, 20, 265, y0 + 246, "");
        AIAddTextButton(r, 21, 196, y0 + 266, 66, T(3120));
        Help(r, 21, 3177);
        AIAddMiniSlider(r, 22, 265, y0 + 266, "");
        AIAddTextButton(r, 23, 196, y0 + 286, 66, T(3121));
        AIAddPopupButton(r, 24, 265, y0 + 286, 19, 16, "");
        Help(r, 23, 3178);
        Help(r, 24, 3178);
        AIAddTextButton(r, 25, 196, y0 + 306, 66, T(3122));
        AIAddPopupButton(r, 26, 265, y0 + 306, 19, 16, "");
        Help(r, 25, 3179);
        Help(r, 26, 3179);
        AIAddFlatButton(r, 27, 9, y0 + 326, 187, 16, T(3123));
        AIAddPopupButton(r, 28, 196, y0 + 326, 88, 16, "");
        Help(r, 27, 3180);
        Help(r, 28, 3180);
        AIAddHSeparator(r, 30, 0, y0 + 348, 293, nullptr);
        mChecksTop = y0 + 356;
        // A negative tab only builds the check boxes of the current tab at mChecksTop, which
        // therefore has to be set first. It neither changes the tab nor opens the source again.
        SetTab(-1);
    } else if (smCurrentTab == 1) {
        AIAddHSeparator(r, 29, 0, y0 + 128, 293, nullptr);
        AIAddDialogButton(r, 8, 9, y0 + 136, 61, 0, T(3114));
        Help(r, 8, 3171);
        AIAddTextButton(r, 9, 74, y0 + 136, 212, "");
        Help(r, 9, 3172);
        AIAddCheckBox(r, 10, 196, y0 + 156, T(3111), smSequenceMode == SingleImage);
        Help(r, 10, 3202);
        // The layers have no movie form here, so the numbered files box stands for MovieFile as
        // well.
        AIAddCheckBox(r, 12, 196, y0 + 176, T(3112), smSequenceMode != SingleImage);
        Help(r, 12, 3203);
    }
    // Applies the mode rule to this tab and rebuilds the range gadgets, which do not survive a
    // change to SingleImage.
    SetSequenceMode(smSequenceMode);
}

void cExportFootage::OpenFileFormatMode()
{
    if (!PanelOpen())
        return;
    HReq* r = mReq;
    for (int id = 32; id <= 42; ++id)
        AIRemoveButton(r, id);
    // The layers are written as PSD, so the options of the chosen format have no place on this
    // tab. The return comes after the removal, so rows from another tab are gone by then.
    if (smCurrentTab == 1)
        return;
    auto saver = CurrentSaver();
    cSaverMode const& mode = saver->Mode();
    int y = mModeTop;
    switch (mode.Mode()) {
    case cSaverMode::Indexed:
        AIAddFlatButton(r, 33, 9, y, 139, 0, T(3151));
        AIAddPopupButton(r, 34, 152, y, 132, 16, "");
        Help(r, 34, 3205);
        AIAddTextButton(r, 35, 196, y + 20, 66, T(3156));
        AISetTextButtonEx(r, 35, "%d", mode.PaletteCount());
        Help(r, 35, 3206);
        AIAddMiniSlider(r, 36, 265, y + 20, "");
        AIAddCheckBox(r, 37, 196, y + 40, T(3157), mode.Dither());
        Help(r, 37, 3207);
        // The cases move down by the same 60, so the compression row below keeps its place
        // whatever the colour mode.
        y += 60;
        break;
    case cSaverMode::RGBA: {
        // The alpha form's popup only where there is a choice.
        int const forms = mode.AlphaAvailable();
        // Clearing the lowest bit leaves something only when at least two forms are offered: 6 & 5
        // is 4, so the popup appears, while 4 & 3 is 0 and it does not.
        if (forms & (forms - 1)) {
            AIAddFlatButton(r, 38, 9, y, 139, 0, T(3124));
            AIAddPopupButton(r, 39, 152, y, 132, 16, "");
            Help(r, 39, 3181);
        }
        y += 60;
        break;
    }
    default: y += 60; break;
    }
    // A negative value gives no compression row.
    if (mode.Compression() >= 0) {
        AIAddTextButton(r, 40, 196, y, 66, T(3126));
        AISetTextButtonEx(r, 40, "%d", mode.Compression());
        Help(r, 40, 3183);
        AIAddMiniSlider(r, 41, 265, y, "");
        y += 22;
    }
    // Merging the mask takes an RGBA mode, a saver that offers it, the project tab, and a stencil
    // that both exists and is switched on.
    if (mode.Mode() == cSaverMode::RGBA && (mode.ModesAvailable() & cSaverMode::MaskMerge) && smCurrentTab == 0 &&
        HImage.stencilOn && HImage.stencil) {
        AIAddCheckBox(r, 42, 196, y, T(3127), smBlendMask);
        Help(r, 42, 3184);
    }
}

// Has two uses. With 0 or more it switches tabs, which also remakes the file name and opens the
// new tab's source; asking for the tab already shown does nothing. With a negative number it only
// rebuilds the check boxes and statistics of the current tab, which is needed after the format
// changed.
void cExportFootage::SetTab(int tab)
{
    if (tab >= 0 && tab == smCurrentTab)
        return;
    if (tab >= 0)
        smCurrentTab = std::clamp(tab, 0, 2);
    bool const open = PanelOpen();
    // Holds back the drawing while gadgets are removed and added. The unlock at the end pairs with
    // it, and asks PanelOpen again because it needs a window that is still there.
    if (open)
        AILockReqRefresh(mReq);
    {
        cBusyPointer busy;
        if (open) {
            for (int id = 49; id <= 54; ++id)
                AIRemoveButton(mReq, id);
            if (smCurrentTab == 0 || smCurrentTab == 2) {
                int const y = mChecksTop;
                AIAddCheckBox(mReq, 50, 196, y, T(3132), smBackground);
                Help(mReq, 50, 3197);
                AIAddCheckBox(mReq, 51, 196, y + 20, T(3133), smCorrectAspect);
                Help(mReq, 51, 3198);
                AIAddCheckBox(mReq, 52, 196, y + 40, T(3134), smStretchToProjectRate);
                Help(mReq, 52, 3199);
                AIAddCheckBox(mReq, 53, 196, y + 60, T(3135), smTimeInterpolation);
                Help(mReq, 53, 3200);
                // Sound can be exported only from the project tab, for a project that has sound,
                // and by a saver that takes audio.
                if (smCurrentTab == 0 && mProject && mProject->mSound && CurrentSaver()->Audio()) {
                    AIAddCheckBox(mReq, 54, 196, y + 80, T(3136), smExportAudio);
                    Help(mReq, 54, 3201);
                }
            }
        }
        if (tab >= 0) {
            // smCurrentTab already holds the new tab here, and both calls depend on that: the name
            // takes PSD form on the layers tab and the chosen format's form on the others.
            SetFileName(mFileName);
            OpenMovie(true);
        }
        DrawStat();
    }
    if (open && PanelOpen())
        AIUnlockReqRefresh(mReq);
}

void cExportFootage::SetRangeGadgets()
{
    if (!PanelOpen())
        return;
    HReq* r = mReq;
    // The range gadgets are removed in each mode and come back only when more than one frame can
    // be written. A single image uses the current frame, which gadget 61 shows.
    for (int id = 57; id <= 60; ++id)
        AIRemoveButton(r, id);
    if (smSequenceMode != SingleImage) {
        AIAddActionButton(r, 57, 302, 588, 100, 0, T(3130));
        Help(r, 57, 3187);
        AIAddActionButton(r, 58, 734, 588, 100, 0, T(3131));
        Help(r, 58, 3188);
        AIAddTextButton(r, 59, 302, 608, 100, "");
        Help(r, 59, 3190);
        AIAddTextButton(r, 60, 734, 608, 100, "");
        Help(r, 60, 3191);
        // Fields 59 and 60 were just added empty, so the refresh has to follow to fill them.
        UpdateInterface();
    }
    AIChangeCheckBox(r, 10, smSequenceMode == SingleImage);
    if (smCurrentTab == 1) {
        AIChangeCheckBox(r, 12, smSequenceMode != SingleImage);
    } else {
        AIChangeCheckBox(r, 11, smSequenceMode == MovieFile);
        AIChangeCheckBox(r, 12, smSequenceMode == NumberedFiles);
    }
}

void cExportFootage::UpdateInterface()
{
    // Nothing can be shown before OpenMovie has supplied a source. The aspect division further
    // down also relies on the output values having been set by then.
    if (!PanelOpen() || !mSource)
        return;
    HReq* r = mReq;
    // The layers tab names PSD whatever file mode is set, matching the name that SetFileName makes
    // there.
    AIChangeButtonName(r, 5, smCurrentTab == 1 ? "PSD" : FormatName(GetFileMode()));
    AISetTextButton(r, 9, mFileName);
    AISetTextButtonEx(r, 19, "%d", mWidth);
    AISetTextButtonEx(r, 21, "%d", mHeight);
    AISetTextButtonEx(r, 23, "%.3f", mRate);
    // Shown as the inverse of the stored factor: 0.5 appears as 2.000. SetPixelAspect turns it
    // back when the field is typed in.
    AISetTextButtonEx(r, 25, "%.3f", 1.0 / mAspect);
    ShowFrame(59, mFirst);
    ShowFrame(60, mLast);
    AIChangeCheckBox(r, 50, smBackground);
    AIChangeCheckBox(r, 51, smCorrectAspect);
    AIChangeCheckBox(r, 52, smStretchToProjectRate);
    AIChangeCheckBox(r, 53, smTimeInterpolation);
    AIChangeCheckBox(r, 54, smExportAudio);
    AIChangeCheckBox(r, 10, smSequenceMode == SingleImage);
    AIChangeCheckBox(r, 11, smSequenceMode == MovieFile);
    AIChangeCheckBox(r, 12, smSequenceMode == NumberedFiles || (smCurrentTab == 1 && smSequenceMode != SingleImage));
    ShowSlider(62, mSource, mCurrent, mField);
    AIActivateButton(r, 6, FileModeHasOptions() ? 1 : 0);
    DrawFileMode();
    DrawFileAlphaMode();
    DrawFilePalette();
    DrawConfigName();
    DrawFieldMode();
    DrawStat();
    if (smCurrentTab != 1) {
        // The format can change while the tab stays, so the movie box is settled on each refresh
        // and not when the tab is built.
        if (MovieSaver()) {
            AIAddCheckBox(r, 11, 196, mMovieTop, T(3113), smSequenceMode == MovieFile);
            Help(r, 11, 3204);
        } else {
            AIRemoveButton(r, 11);
        }
    }
    // The picture covers only a centred rectangle of the block. Without the clearing, the edges of
    // a picture of another shape would stay around it.
    if (RGBABlock* block = AIGetButtonImage(r, 56, 0))
        block->Clear();
    DrawImage();
}

void cExportFootage::DrawImage()
{
    if (!PanelOpen() || !mSource)
        return;
    ShowFrame(61, mCurrent);
    RGBABlock* block = ReadPreview(mSource, mCurrent, mField, 56, false, nullptr);
    if (!block)
        return;
    // The pixel aspect stretches the height, giving the displayed shape that the fitting below
    // works with.
    float const w = float(mSource->mWidth), h = float(mSource->mHeight * mSource->mPixelAspect);
    int rw, rh;
    // A source smaller than the block in both directions is shown at its own size and not
    // enlarged.
    if (float(block->width) > w && float(block->height) > h) {
        rw = int(w);
        rh = int(h);
    } else if (w / h > float(block->width) / float(block->height)) {
        // For a 1920 x 1080 source with aspect 1 in a 532 x 580 block, 1.78 exceeds 0.92, so the
        // width is filled and the height is 299. Centring then puts it at y 140.
        rw = block->width;
        rh = std::max(1, int(float(block->width) * h / w));
    } else {
        rh = block->height;
        rw = std::max(1, int(float(block->height) * w / h));
    }
    // Very flat, narrow or empty sources could round to 0, and the blit gets at least one pixel
    // and never more than the block.
    rw = std::clamp(rw, 1, block->width);
    rh = std::clamp(rh, 1, block->height);
    int const x = (block->width - rw) / 2, y = (block->height - rh) / 2;
    if (smCurrentTab != 1)
        CurrentSaver()->PreviewImage(mPreview);
    nField::BlitTrilinear(mPreview, nField::kFrame, block, nField::kFrame, x, y, rw, rh, 0);
    ShowPreview(block, x, y, rw, rh, 56);
}

void cExportFootage::DrawStat()
{
    if (!PanelOpen())
        return;
    Help(mReq, 1, smCurrentTab == 2 ? 3196 : 3195);
    cWString const name = mProject ? W(mProject->mName) : cWString();
    cFormatFacts facts{};
    if (mSource)
        facts = {mSource->mWidth, mSource->mHeight, mSource->mPixelAspect, mSource->mFieldOrder, mSource->mFrameRate};
    // Without a source a null pointer goes in place of the zeroed facts, so zeros are not passed
    // off as a real format. The project name is left out on the brush tab.
    ShowStat(90, smCurrentTab == 2 ? 3161 : 3160, smCurrentTab != 2 && mProject ? &name : nullptr, 200, 3162, 3140,
             mSource ? &facts : nullptr);
}

void cExportFootage::DrawFileMode()
{
    if (!PanelOpen() || smCurrentTab == 1)
        return;
    if (int const n = ColourText(CurrentSaver()->Mode().Mode()))
        AIChangeButtonName(mReq, 15, T(n));
}

void cExportFootage::DrawFileAlphaMode()
{
    if (!PanelOpen() || smCurrentTab == 1)
        return;
    if (int const n = AlphaText(CurrentSaver()->Mode().ModeAlpha()))
        AIChangeButtonName(mReq, 39, T(n));
}

void cExportFootage::DrawFilePalette()
{
    if (!PanelOpen() || smCurrentTab == 1)
        return;
    int const palette = CurrentSaver()->Mode().ModePalette();
    // Palettes 1 to 4 have the texts 3152 to 3155; other values leave the button as it is.
    if (palette >= 1 && palette <= 4)
        AIChangeButtonName(mReq, 34, T(3151 + palette));
}

void cExportFootage::DrawConfigName()
{
    if (!PanelOpen())
        return;
    AIChangeButtonName(mReq, 16, FootagePresetName(mWidth, mHeight, mRate, mAspect, mFieldOrder, W(T(3158))));
}

void cExportFootage::DrawFieldMode()
{
    // Field orders 0, 1 and 2 have the texts 3140, 3141 and 3142 in a row, so the range must be
    // tested before adding.
    if (PanelOpen() && mFieldOrder >= 0 && mFieldOrder <= 2)
        AIChangeButtonName(mReq, 28, T(3140 + mFieldOrder));
}

void cExportFootage::PopupFileMode()
{
    PopTool pop;
    // The layers tab offers PSD alone and leaves the file mode untouched, so the other tabs keep
    // their format.
    if (smCurrentTab == 1) {
        pop.AddLine("PSD", 1, kPopChecked, nullptr);
        if (AIOpenPopup(pop.GetList(), 0) != 1)
            return;
        smProjectMode = 1;
        SetSequenceMode(smSequenceMode);
        SetFileName(mFileName);
        UpdateInterface();
        return;
    }
    cSaverInfoList const& list = FileSaverList();
    for (int i = 0; i < list.Count(); ++i)
        pop.AddLine(list[i]->MBName(), list[i]->ID(), list[i]->ID() == GetFileMode() ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    if (chosen < 0 || chosen == GetFileMode())
        return;
    SetFileMode(chosen);
    CurrentSaver(); // options stored
    // Comes before SetSequenceMode, which can turn a movie into numbered files but not the other
    // way. Changing from a still format to a movie format with numbered files chosen therefore
    // depends on this step.
    FollowFormat();
    OpenFileFormatMode();
    // Whether the audio box is shown depends on the saver, so the check boxes are built again for
    // the new format.
    SetTab(-1);
    SetSequenceMode(smSequenceMode);
    // The name is passed through the new format's saver, as the old one gave it its present form.
    SetFileName(mFileName);
    UpdateInterface();
}

void cExportFootage::OpenFileMode()
{
    auto saver = CurrentSaver();
    PopTool pop;
    for (int mode : {1, 2, 4, 8, 16}) {
        static int const kLines[] = {3103, 3104, 3105, 3106, 3167};
        // Turns the mode bits into places in the table: 1, 2, 4, 8 and 16 become 0, 1, 2, 3 and 4.
        int const line = kLines[mode == 16 ? 4 : mode == 8 ? 3 : mode == 4 ? 2 : mode - 1];
        if (saver->Mode().ModesAvailable() & mode)
            pop.AddLine(T(line), mode, saver->Mode().Mode() == mode ? kPopChecked : 0, nullptr);
    }
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    if (chosen <= 0)
        return;
    saver->Mode().Mode(cSaverMode::eSaverMode(chosen));
    // The saver goes away before the redraw, which makes new savers and has to see the mode just
    // chosen.
    saver.reset();
    OpenFileFormatMode();
    UpdateInterface();
}

void cExportFootage::OpenFilePalette()
{
    PopTool pop;
    for (int i = 1; i <= 4; ++i)
        pop.AddLine(T(3151 + i), i, 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    if (chosen < 1 || chosen > 4)
        return;
    // The temporary saver is destroyed at the end of this statement, so UpdateInterface below
    // works with a new one.
    CurrentSaver()->Mode().ModePalette(cSaverMode::eSaverModePalette(chosen));
    UpdateInterface();
}

void cExportFootage::OpenFileAlphaMode()
{
    auto saver = CurrentSaver();
    PopTool pop;
    struct Line {
        int value, text;
    };
    // Only the forms the saver offers are listed. Their values double as popup ids, which start at
    // 1, so a result of 0 or less means that nothing was chosen.
    for (Line l : {Line{1, 3147}, Line{2, 3149}, Line{4, 3150}})
        if (saver->Mode().AlphaAvailable() & l.value)
            pop.AddLine(T(l.text), l.value, saver->Mode().ModeAlpha() == l.value ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    if (chosen <= 0)
        return;
    saver->Mode().ModeAlpha(cSaverMode::eSaverModeAlpha(chosen));
    saver.reset();
    UpdateInterface();
}

void cExportFootage::PopupConfigName()
{
    if (!mSource)
        return;
    std::vector<cPageSize> const& presets = GetConfigPageSize();
    PopTool pop;
    bool const own = mWidth == mSource->mWidth && mHeight == mSource->mHeight && mRate == mSource->mFrameRate &&
                     mAspect == mSource->mPixelAspect && mFieldOrder == mSource->mFieldOrder;
    pop.AddLine(T(3159), 0, own ? kPopChecked : 0, nullptr);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        cPageSize const& p = presets[i];
        bool const match = FootagePresetMatches(p, mWidth, mHeight, mRate, mAspect, mFieldOrder);
        // Ids are shifted by one because 0 is the source's own format. Id 1 is presets[0], and the
        // highest valid id equals presets.size().
        pop.AddLine(p.name, int(i) + 1, match ? kPopChecked : 0, nullptr);
    }
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    if (chosen < 0 || std::size_t(chosen) > presets.size())
        return;
    if (chosen == 0) {
        mWidth = std::max(mSource->mWidth, 1);
        mHeight = std::max(mSource->mHeight, 1);
        mFieldOrder = mSource->mFieldOrder;
        mRate = mSource->mFrameRate;
        mAspect = mSource->mPixelAspect;
    } else {
        cPageSize const& p = presets[std::size_t(chosen) - 1];
        mWidth = std::max(p.width, 1);
        mHeight = std::max(p.height, 1);
        mFieldOrder = std::clamp(p.fieldOrder, 0, 2);
        SetRate(p.frameRate);
        // A preset holds the ratio as displayed while mAspect holds its inverse, so a ratio of 2
        // becomes 0.5. A ratio of 0 or less is taken as square pixels.
        mAspect = p.ratio > 0 ? 1.0 / p.ratio : 1.0;
    }
    UpdateInterface();
}

void cExportFootage::PopupFrameRate()
{
    if (FootagePickRate(mRate))
        UpdateInterface();
}

void cExportFootage::PopupAspectRatio()
{
    if (FootagePickAspect(3143, mAspect))
        UpdateInterface();
}

void cExportFootage::PopupField()
{
    if (FootagePickField(3140, mFieldOrder))
        UpdateInterface();
}

void cExportFootage::MiniSlider(int id, int step)
{
    switch (id) {
    case 20:
        // The sum is made in long long so that it cannot overflow before SetWidth clamps it.
        SetWidth((long long)mWidth + step);
        break;
    case 22:
        SetHeight((long long)mHeight + step);
        break;
    case 36: {
        auto saver = CurrentSaver();
        // A palette has 2 to 256 colours: stepping down from 2 stays at 2. The text is then read
        // back from the saver's mode, so the field shows the value in force.
        saver->Mode().PaletteCount(std::clamp(saver->Mode().PaletteCount() + step, 2, 256));
        AISetTextButtonEx(mReq, 35, "%d", saver->Mode().PaletteCount());
        return;
    }
    case 41: {
        auto saver = CurrentSaver();
        saver->Mode().Compression(std::clamp(saver->Mode().Compression() + step, 1, 100));
        AISetTextButtonEx(mReq, 40, "%d", saver->Mode().Compression());
        return;
    }
    default: return;
    }
    // Both fields are written because with the aspect kept, a step in one side also changes the
    // other.
    AISetTextButtonEx(mReq, 19, "%d", mWidth);
    AISetTextButtonEx(mReq, 21, "%d", mHeight);
}

// Handles released gadgets in three groups. The first needs no source and mostly returns at once;
// the second reads typed values, clamps them and writes the result back into the field. The third
// works on the frame range and the current frame, and is reached only with a source. Popup buttons
// are not handled here, since DoMsg opens them on the press.
void cExportFootage::GadgetUp(int id, int buttons)
{
    if (!PanelOpen())
        return;
    HReq* r = mReq;
    switch (id) {
    case 6: ConfigFileMode(); return;
    case 8:
        if (cFileBrowser* browser = nProjectFileHooks::FileBrowser()) {
            browser->Title(W(T(3100)));
            browser->Path(mFileName);
            if (browser->Open(false)) {
                SetFileName(browser->Path());
                // SetFileName may have altered the name, so the browser is given the final form.
                // An empty name is not passed on, and the browser keeps its path.
                if (!mFileName.IsEmpty())
                    browser->Path(mFileName);
            }
        }
        return;
    case 9:
        SetFileName(AIGetTextButton(r, 9));
        if (!mFileName.IsEmpty())
            if (cFileBrowser* browser = nProjectFileHooks::FileBrowser())
                browser->Path(mFileName);
        return;
    case 10: SetSequenceMode(SingleImage); return;
    case 11: SetSequenceMode(MovieFile); return;
    case 12: SetSequenceMode(NumberedFiles); return;
    case 18: Toggle(id, smKeepAspect); return;
    case 42: Toggle(id, smBlendMask); return;
    case 46:
        // A failed export leaves the panel open with its settings, so the user can try again.
        // mResult becomes true only here and is what Run returns.
        if (Save()) {
            ClosePanel();
            mResult = true;
        }
        return;
    case 47: ClosePanel(); return;
    case 50:
        Toggle(id, smBackground);
        // The range is remembered before the source it belongs to is closed and opened again.
        RememberRange();
        OpenMovie(true);
        DrawImage();
        return;
    case 51: Toggle(id, smCorrectAspect); return;
    case 52: Toggle(id, smStretchToProjectRate); return;
    case 53: Toggle(id, smTimeInterpolation); return;
    case 54: Toggle(id, smExportAudio); return;
    default: break;
    }
    switch (id) {
    case 19:
    case 21:
        if (id == 19)
            SetWidth(AIGetTextButton(r, 19).ToInt());
        else
            SetHeight(AIGetTextButton(r, 21).ToInt());
        // Both fields are written back: the typed number may have been clamped, and a kept aspect
        // may have moved the other side.
        AISetTextButtonEx(r, 19, "%d", mWidth);
        AISetTextButtonEx(r, 21, "%d", mHeight);
        DrawImage();
        return;
    case 20:
    case 22:
    case 36:
    // MiniSlider has already changed the value with each step. The release only brings the preview
    // up to date, which spares reading a frame at each step.
    case 41: DrawImage(); return;
    case 23:
        SetRate(AIGetTextButton(r, 23).ToDouble());
        AISetTextButtonEx(r, 23, "%.3f", mRate);
        if (buttons != 1)
            UpdateInterface();
        return;
    case 25:
        SetPixelAspect(AIGetTextButton(r, 25).ToDouble());
        AISetTextButtonEx(r, 25, "%.3f", 1.0 / mAspect);
        DrawImage();
        return;
    case 35:
    case 40: {
        auto saver = CurrentSaver();
        int const v = AIGetTextButton(r, id).ToInt();
        // The two fields share this code but not their limits: typing 0 gives 2 colours in field
        // 35 and a compression of 1 in field 40.
        if (id == 35)
            saver->Mode().PaletteCount(std::clamp(v, 2, 256));
        else
            saver->Mode().Compression(std::clamp(v, 1, 100));
        AISetTextButtonEx(r, id, "%d", id == 35 ? saver->Mode().PaletteCount() : saver->Mode().Compression());
        saver.reset();
        DrawImage();
        return;
    }
    case 37: {
        auto saver = CurrentSaver();
        saver->Mode().Dither(!saver->Mode().Dither());
        // The box is set from the saver's mode and not from the click, so it shows what the saver
        // accepted.
        AIChangeCheckBox(r, 37, saver->Mode().Dither());
        saver.reset();
        DrawImage();
        return;
    }
    default: break;
    }
    if (!mSource)
        return;
    switch (id) {
    case 57:
    case 59:
        mFirst = id == 57 ? mCurrent : ParseFrame(59);
        // The first frame pushes the last one along to keep mFirst <= mLast. With a range of 10 to
        // 20, setting the first frame to 30 gives 30 to 30.
        if (mLast < mFirst)
            mLast = mFirst;
        break;
    case 58:
    case 60:
        mLast = id == 58 ? mCurrent : ParseFrame(60);
        // The same rule from the other side: with 10 to 20, setting the last frame to 5 gives 5 to
        // 5.
        if (mFirst > mLast)
            mFirst = mLast;
        break;
    case 61: {
        int const f = ParseFrame(61);
        // Typing the number of the frame already shown keeps the field being viewed; only a real
        // move goes back to field 0.
        if (f != mCurrent) {
            mCurrent = f;
            mField = 0;
        }
        ShowSlider(62, mSource, mCurrent, mField);
        DrawImage();
        return;
    }
    default: return;
    }
    // Either end may have moved the other, so both are shown again.
    ShowFrame(59, mFirst);
    ShowFrame(60, mLast);
}

int cExportFootage::DoMsg(HReq* req, int message, void* data)
{
    // data has a different type for each kind of message. This pointer is valid only for gadget
    // and mini slider messages; the tab message casts data again, and the slider and key messages
    // hand it on.
    auto const* g = static_cast<AIGadgetMsg const*>(data);
    switch (message) {
    case kAIMsgAskClose:
        return Closed(req, sReqX, sReqY);
    case kAIMsgGadgetDown:
        if (!g)
            return 1;
        // These gadgets open a popup, which has to appear on the press. Ids without a case wait
        // for the release, where GadgetUp takes them.
        switch (g->id) {
        case 5: PopupFileMode(); break;
        case 15: OpenFileMode(); break;
        case 16: PopupConfigName(); break;
        case 24: PopupFrameRate(); break;
        case 26: PopupAspectRatio(); break;
        case 28: PopupField(); break;
        case 34: OpenFilePalette(); break;
        case 39: OpenFileAlphaMode(); break;
        default: break;
        }
        return 1;
    case kAIMsgGadgetUp:
        if (g)
            GadgetUp(g->id, g->buttons);
        return 1;
    case kAIMsgMiniSlider:
        if (g && PanelOpen())
            MiniSlider(g->id, g->step);
        return 1;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease:
        if (SliderFrame(data, 62, mSource, mCurrent, mField))
            DrawImage();
        return 1;
    case kAIMsgTab: {
        auto const* t = static_cast<AIIndexMsg const*>(data);
        // A click on the open tab is ignored, so the source is not closed and read again for
        // nothing.
        if (!t || t->id != 48 || t->index == smCurrentTab)
            return 1;
        AILockReqRefresh(req);
        {
            cBusyPointer busy;
            // Has to run while smCurrentTab still names the tab being left, as the range and
            // output in the members belong to that tab. SetTab then changes the tab and opens its
            // source, OpenExportMode builds its gadgets, and UpdateInterface fills them.
            RememberRange();
            SetTab(std::clamp(t->index, 0, 2));
            OpenExportMode();
            UpdateInterface();
        }
        if (PanelOpen())
            AIUnlockReqRefresh(req);
        return 1;
    }
    case kAIMsgKey:
        // A positive key acts as the export button and a negative one closes the panel without
        // exporting.
        if (int const key = Key(data); key > 0)
            GadgetUp(46, 0);
        else if (key < 0)
            ClosePanel();
        return 1;
    default: return 1;
    }
}

bool cExportFootage::Run()
{
    mResult = false;
    // Without a source the panel is closed and not run, and the result stays false. The settings
    // are saved in both cases, so choices made before cancelling are kept as well.
    if (OpenMovie(false))
        RunModal();
    else
        ClosePanel();
    SaveSettings();
    return mResult;
}

bool OpenExportFootagePanel(char const* name, cMultiProject* project, eExportMode mode)
{
    (void)name;
    cExportFootage panel(project, nullptr);
    // Loading comes before the tab is forced, since it would otherwise put the stored tab back. A
    // mode other than these two opens on the stored tab.
    panel.LoadSettings();
    if (mode == ExportProject)
        cExportFootage::smCurrentTab = 0;
    else if (mode == ExportBrush)
        cExportFootage::smCurrentTab = 2;
    // A stored path wins over the project's name. The default is made after the tab is settled,
    // because SetFileName forms the name for the current tab.
    if (panel.mFileName.IsEmpty() && project)
        panel.SetFileName(ProjectFileName(project));
    return panel.Run();
}

bool OpenExportFootagePanel(cMultiProject* project, NewTool* tool)
{
    cExportFootage panel(project, tool);
    panel.LoadSettings();
    // A tool means that a brush is exported, so its tab is forced after loading. Without one the
    // stored tab stays, and the file name is the stored one, which may be empty.
    if (tool)
        cExportFootage::smCurrentTab = 2;
    return panel.Run();
}
