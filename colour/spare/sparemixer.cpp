/*
 * Blends the spare image into another image by one of four modes, and runs a panel that previews
 * the mode and applies it. The blends work in place on the area both images share, row by row in
 * parallel. The panel's handler changes the shared Mode, and the preview then blends small icons
 * of the page and the spare, leaving the page itself alone. Applying goes through the sequence
 * filter, which is handed ExecApply and a copy of the mode. FilterReq is set while the panel is
 * open and decides whether there is a preview to draw.
 */
#include "colour/spare/sparemixer.h"

#include <algorithm>

#include "blend/pixelmix.h"
#include "colour/gradient/gradienthooks.h"
#include "core/localstring.h"
#include "core/parallelprocess.h"
#include "core/warn.h"
#include "formats/layericon.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"

namespace {

HReq* FilterReq = nullptr;
// Stays within 1 to 4: both places that change it check the range first. It also selects the popup
// line and the mode's text.
int Mode = 1;
// Where the panel opens; updated when it closes, so it reopens at its last place.
int ReqX = 100, ReqY = 100;

enum class eBlend { kFront, kBack, kAlpha, kSubAlpha };

// One blend over the rows both images have, in parallel.
class cSpareBlend : public nOS::cParallelProcess {
public:
    cSpareBlend(RGBABlock const* spare, RGBABlock* image, eBlend blend) : mSpare(spare), mImage(image), mBlend(blend)
    {
    }
    // The last row is inclusive, hence the - 1. Rows depend on no other row, so bands may run in
    // any order.
    void Apply() override { RunMulti(0, std::min(mSpare->height, mImage->height) - 1); }
    void Run(int first, int last) override
    {
        const int w = std::min(mSpare->width, mImage->width);
        for (int y = first; y <= last; ++y) {
            const Pixel* s = mSpare->rows[y];
            Pixel* d = mImage->rows[y];
            switch (mBlend) {
            // Swapping the first two arguments swaps which image lies in front; the result goes to
            // the image's row in both cases.
            case eBlend::kFront: AeroBrushBehindDest(s, d, d, w); break;
            case eBlend::kBack: AeroBrushBehindDest(d, s, d, w); break;
            case eBlend::kAlpha:
                for (int x = 0; x < w; ++x) {
                    const unsigned a = nPixel::Alpha(s[x]);
                    // Where either alpha is 0 the whole pixel becomes 0, so no colour stays behind
                    // under a zero alpha. Pixels outside the shared area are not masked and keep
                    // their value.
                    d[x] = (a == 0 || nPixel::Alpha(d[x]) == 0) ? 0 : Scale(d[x], a);
                }
                break;
            case eBlend::kSubAlpha:
                // The inverse mask: an opaque spare pixel clears the image, a transparent one
                // leaves it as it was.
                for (int x = 0; x < w; ++x)
                    d[x] = Scale(d[x], 255 - nPixel::Alpha(s[x]));
                break;
            }
        }
    }

private:
    // Scales the colours along with alpha, which keeps their proportion to it: alpha 200 with k
    // 128 becomes about 100, and the colours halve likewise.
    static Pixel Scale(Pixel p, unsigned k)
    {
        return nPixel::Make(div255(nPixel::Alpha(p) * k), div255(nPixel::Red(p) * k), div255(nPixel::Green(p) * k),
                            div255(nPixel::Blue(p) * k));
    }
    RGBABlock const* mSpare;
    RGBABlock* mImage;
    eBlend mBlend;
};

void Blend(RGBABlock* spare, RGBABlock* image, eBlend blend)
{
    if (!spare || !image || !spare->pixels || !image->pixels)
        return;
    // The job is a temporary that the rows' workers use, so Apply must not return before they have
    // finished.
    cSpareBlend(spare, image, blend).Apply();
}

// A mode outside 1 to 4 leaves the image unchanged.
void BlendMode(RGBABlock* spare, RGBABlock* image, int mode)
{
    switch (mode) {
    case 1: SpareToFrontBlock(spare, image); break;
    case 2: SpareToBackBlock(spare, image); break;
    case 3: SpareToAlphaBlock(spare, image); break;
    case 4: SpareSubAlphaBlock(spare, image); break;
    default: break;
    }
}

} // namespace

void SpareToFrontBlock(RGBABlock* spare, RGBABlock* image)
{
    Blend(spare, image, eBlend::kFront);
}

void SpareToBackBlock(RGBABlock* spare, RGBABlock* image)
{
    Blend(spare, image, eBlend::kBack);
}

void SpareToAlphaBlock(RGBABlock* spare, RGBABlock* image)
{
    Blend(spare, image, eBlend::kAlpha);
}

void SpareSubAlphaBlock(RGBABlock* spare, RGBABlock* image)
{
    Blend(spare, image, eBlend::kSubAlpha);
}

int SpareMixMode()
{
    return Mode;
}

void SetSpareMixMode(int mode)
{
    if (mode >= 1 && mode <= 4)
        Mode = mode;
}

void DisplayPopupName(HReq* req)
{
    // The four mode names are consecutive strings, 27610 for mode 1 to 27613 for mode 4.
    AISetButtonName(req, 120, 1, "%s", GetLocalString(27610 + Mode - 1));
}

void TracePreview()
{
    if (!FilterReq || !HImage.page)
        return;
    RGBABlock* icon = FaitLayerIconSize(HImage.page, 162);
    if (!icon)
        return;
    // Without a spare the preview shows the page alone.
    if (HImage.spare) {
        RGBABlock* spare = FaitLayerIconSize(HImage.spare, 162);
        if (!spare) {
            rgbablock_free(icon);
            return;
        }
        BlendMode(spare, icon, Mode);
        rgbablock_free(spare);
    }
    nGradientHooks::MergePreviewIcon(icon);
    // Once the button accepts the icon it is no longer freed here; only a refused one is.
    if (!AIChangeButtonImage(FilterReq, 20, icon, 4))
        rgbablock_free(icon);
}

// data points to the mode as an int. The page and spare are read from HImage at each call, and the
// undo rectangle covers the whole page even where the spare is smaller.
int ExecApply(int, int, void* data)
{
    RGBABlock* page = HImage.page;
    if (!page)
        return 1;
    BlendMode(HImage.spare, page, *static_cast<int*>(data));
    nGradientHooks::FaitSizeUndo(0, 0, page->width - 1, page->height - 1);
    return 1;
}

bool ApplySeqSpare(int mode)
{
    if (!HImage.spare) {
        HWarn(GetLocalString(25750));
        return false;
    }
    // Passes the address of this function's own parameter, so the pointer is good only until this
    // call returns. True means the filter was started, not that it changed anything.
    nGradientHooks::ExecSequenceFilter(GetLocalString(27600), GetLocalString(27600), ExecApply, &mode);
    return true;
}

int AIFMixFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        FilterReq = req;
        return 1;
    case kAIMsgAskClose:
        // The position is read while the panel still exists. Clearing FilterReq then stops
        // TracePreview from drawing into it and lets the panel be opened anew.
        AIGetReqPos(req, &ReqX, &ReqY);
        FilterReq = nullptr;
        return 1;
    case kAIMsgGadgetDown: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m && m->id == 120) {
            PopTool pop;
            for (int i = 1; i <= 4; ++i)
                pop.AddLine(GetLocalString(27610 + i - 1), i, i == Mode ? kPopChecked : 0, nullptr);
            // The popup takes a line counted from 0 but answers the line's id, 1 to 4. Any other
            // answer keeps the current mode.
            const int r = AIOpenPopup(pop.GetPop(), Mode - 1);
            if (r >= 1 && r <= 4)
                Mode = r;
            DisplayPopupName(req);
        }
        TracePreview();
        return 1;
    }
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m && m->id == 40)
            ApplySeqSpare(Mode);
        // After an apply the preview starts from the changed page, so it shows the mode blended
        // once more over the result.
        TracePreview();
        return 1;
    }
    default:
        return 1;
    }
}

void OpenFilter_SpareMixer()
{
    // Only one panel at a time: a second request brings the open one forward.
    if (FilterReq) {
        AIReqToFront(FilterReq, 1);
        return;
    }
    HReq* req = AIOpenReq(185, 237, ReqX, ReqY, 0, "", AIFMixFonc);
    if (!req)
        return;
    FilterReq = req;
    AIRenameReq(req, GetLocalString(27600));
    AIAddFlatButton(req, 130, 9, 5, 81, 0, "");
    AISetButtonName(req, 130, 2, "%s", GetLocalString(27620));
    AIAddPopupButton(req, 120, 90, 5, 85, 0, "");
    DisplayPopupName(req);
    AISetButtonInfo(req, 120, GetLocalString(27650));
    AIAddHSeparator(req, 10, 0, 27, 184, "");
    AIAddInvertButton(req, 20, 9, 35, 166, 166, "");
    AISetButtonInfo(req, 20, GetLocalString(25901));
    AIAddHSeparator(req, 30, 0, 205, 184, "");
    AIAddActionButton(req, 40, 9, 213, 166, 0, GetLocalString(25701));
    AISetButtonInfo(req, 40, GetLocalString(25902));
    // Comes last because it needs both FilterReq and button 20 to exist.
    TracePreview();
}

void Key_ToggleSparePanel()
{
    OpenFilter_SpareMixer();
}
