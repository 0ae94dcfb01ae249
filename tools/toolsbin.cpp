/*
 * Keeps a grid picture, BBin, in step with the linked list of saved tools that hangs from the
 * current tool's type, and turns gadget messages into changes of that list. BinMessageFonc takes
 * the messages; a press goes through BinPositionAt to a list position, and from there to a pick,
 * an added copy or a menu. Additions and deletions made here are followed by a recount into
 * NombreBrush and then RefreshSlider, which redraws through InitBin and DrawBin. CurrentBrush, the
 * list position of the first cell shown, ties screen cells to list positions. BinReq must be set
 * before drawing, since InitBin does nothing without it.
 */
#include "tools/toolsbin.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/mousechange.h"
#include "platform/textdrawing.h"
#include "project/checkerboard.h"
#include "project/himage.h"
#include "project/projecthooks.h"
#include "raster/blockcopy.h"
#include "raster/clipdraw.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "raster/zoombrush.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/drawhelpers.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "tools/newtool.h"
#include "tools/toolhooks.h"
#include "tools/toolsettings.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

HReq* BinReq = nullptr;
// Six rows of 33 plus 15, which agrees with DisplayBrush starting at 6.
int BinHeight = 213;

namespace nToolsBin {

constexpr int kCell = 32;
constexpr int kPitch = 33;
constexpr int kPictureWidth = 132;

RGBABlock* BBin = nullptr;  // owned by gadget 2000 once handed to it
int NombreBrush = 0;
// Moves in steps of 4, so the grid scrolls by whole rows.
int CurrentBrush = 0;
int DisplayBrush = 6;
// 1 from a left press on a saved tool until its release; meanwhile the frame follows the pointer.
int sgSelect = 0;

NewTool* CurrentTool()
{
    return HImage.CurrentTool;
}

ToolType* CurrentType()
{
    NewTool* t = CurrentTool();
    return t ? t->Type : nullptr;
}

NewTool* FirstSaved()
{
    ToolType* type = CurrentType();
    // The list's pointers are taken as the address of the tool itself, here and in Next, so they
    // must point at the start of a NewTool.
    return type && type->Bin.mFirst ? reinterpret_cast<NewTool*>(type->Bin.mFirst) : nullptr;
}

NewTool* Next(NewTool* tool)
{
    return tool->Links.mNext ? reinterpret_cast<NewTool*>(tool->Links.mNext) : nullptr;
}

int Count()
{
    int n = 0;
    for (NewTool* t = FirstSaved(); t; t = Next(t))
        ++n;
    return n;
}

NewTool* SavedAt(int position)
{
    if (position < 0)
        return nullptr;
    NewTool* t = FirstSaved();
    for (int i = 0; t && i < position; ++i)
        t = Next(t);
    return t;
}

int Rows()
{
    // The free place counts as one more cell and the 3 rounds up: 3 saved tools fill one row, 4
    // need a second.
    return std::max((NombreBrush + 1 + 3) / 4, 1);
}

void FreeBlock(RGBABlock* b)
{
    if (!b)
        return;
    // A block that brings its own free function has to be released through it.
    if (b->free)
        b->free(b);
    else
        rgbablock_free(b);
}

void Redraw(int framed)
{
    InitBin(FirstSaved(), BBin, framed);
}

// Sizes the slider from NombreBrush through Rows(), so whoever changed the list must recount
// first. The redraw with -1 also takes away a frame.
void RefreshSlider()
{
    DisplayBrush = (BinHeight - 15) / kPitch;
    if (BinReq)
        AIChangeSlider(BinReq, 2001, 0, 0, 0, Rows(), DisplayBrush, (CurrentBrush + 3) / 4);
    Redraw(-1);
}

// Testing Export here as well lets WriteBrushFile call it without a check of its own.
bool IsCustomBrush(NewTool* t)
{
    return t && t->Export && t->Type && t->Type->Number == 5;
}

// The custom brush keeps its saved copies as brush files.
void WriteBrushFile(NewTool* t)
{
    if (IsCustomBrush(t))
        t->Export(t, nullptr, 1);
}

void AddCurrentTool()
{
    NewTool* copy = BinCopyTool16(CurrentTool());
    if (!copy)
        return;
    NombreBrush = Count();
    RefreshSlider();
    WriteBrushFile(copy);
}

void ResetToDefaults()
{
    ToolType* type = CurrentType();
    if (!type)
        return;
    // The head is read again after each deletion, so the loop relies on BinDeleteTool16 unlinking
    // the tool it is given.
    while (type->Bin.mFirst)
        BinDeleteTool16(reinterpret_cast<NewTool*>(type->Bin.mFirst));
    ToolLoadDefaultType(type);
}

void Import()
{
    NewTool* current = CurrentTool();
    if (!current || !current->Import)
        return;
    char path[4096];
    if (!nToolHooks::ChooseBinFile(path, int(sizeof path), cWString(GetLocalString(24135), cWString::eDefault)))
        return;
    // The file is read into the current tool itself, and the bin then gets a copy of that. A
    // failed import adds nothing.
    if (current->Import(current, path, 0)) {
        BinCopyTool16(current);
        WriteBrushFile(current);
    }
}

// The two menus; each answer is acted on, then the count and slider refreshed.
void Menu(NewTool* saved)
{
    NewTool* current = CurrentTool();
    PopTool* pop = AllocPopTool();
    if (!pop)
        return;
    int answer = -1;
    {
        auto line = [&](int text, int id) { PopToolAddLine(pop, GetLocalString(text), id, 0, nullptr); };
        if (!saved) {
            line(24134, 0);
            if (current && current->Import) {
                PopToolAddSeparator(pop);
                line(24135, 5);
            }
            if (current && current->Type && current->Type->Number != 5) {
                PopToolAddSeparator(pop);
                line(24137, 8);
            }
        } else {
            line(24130, 0);
            line(24131, 1);
            line(24132, 2);
            if (saved->Export) {
                PopToolAddSeparator(pop);
                line(24136, 7);
            }
            PopToolAddSeparator(pop);
            line(24133, 4);
            if (saved->Type && saved->Type->Number != 5) {
                PopToolAddSeparator(pop);
                line(24137, 8);
            }
        }
        answer = AIOpenPopup(PopToolGetPop(pop), 0);
        FreePopTool(pop);
    }
    // Both menus share these ids: 0 and 8 act alike in either, and the tests of saved keep the
    // remaining ones to their own menu. An answer that matches no case changes nothing.
    switch (answer) {
    case 0:
        AddCurrentTool();
        break;
    case 1:
        if (saved)
            BinChangeNewTool(saved);
        break;
    case 2:
        if (saved) {
            // The current tool takes the saved one's place in the list.
            NewTool* placed = saved->Type ? saved->Type->DefaultTool : nullptr;
            BinSwapTool16(saved);
            WriteBrushFile(placed);
        }
        break;
    case 4:
        if (saved)
            BinDeleteTool16(saved);
        break;
    case 5:
        if (!saved)
            Import();
        break;
    case 7:
        if (saved)
            nToolHooks::OpenExportFootagePanel(saved);
        break;
    case 8:
        ResetToDefaults();
        break;
    default:
        break;
    }
    // Deletion, import and reset leave NombreBrush as it was, so it is recounted before the slider
    // is sized from it.
    NombreBrush = Count();
    RefreshSlider();
}

void Press(AIGadgetMsg const* g)
{
    sgSelect = 0;
    const int p = BinPositionAt(g->x, g->y);
    Redraw(p);
    if (g->buttons & 1) {
        // A saved tool is picked at the release, so here it is just marked. A position at or past
        // the count adds a copy at once, whichever empty cell was hit.
        if (p < NombreBrush)
            sgSelect = 1;
        else
            AddCurrentTool();
    } else if (g->buttons & 2) {
        Menu(p < NombreBrush ? SavedAt(p) : nullptr);
    }
}

int Resize(HReq* req, AIReqResizeMsg* m)
{
    if (!m)
        return 1;
    int x = 0, y = 0;
    AIGetReqPos(req, &x, &y);
    if (m->edges & 16) {
        BinHeight = BinSnapHeight(m->h);
        m->h = BinHeight;
    } else if (m->edges & 8) {
        // The bottom edge stays put: when a height of 200 snaps to 213, y moves up by 13.
        const int old = m->h;
        BinHeight = BinSnapHeight(m->h);
        m->h = BinHeight;
        m->y += old - BinHeight;
    } else if (!(m->edges & (4 | 2))) {
        return 1;
    }
    // Whichever edge was dragged, width and x are put back, so the height alone can change.
    m->w = 185;
    m->x = x;
    return 1;
}

} // namespace nToolsBin

int BinSnapHeight(int h)
{
    // With h = 130 the rows are 3.48, less 0.49 is 2.99, so 3 rows and 114; h = 131 gives 3.03, so
    // 4 rows and 147. The clamp keeps the product within int.
    const double rows = std::ceil((h - 15) / 33.0 - 0.49);
    const int snapped = int(std::clamp(rows, 0.0, 1.0e6)) * 33 + 15;
    return std::max(snapped, 114);
}

void BinThumbnailSize(int w, int h, int* tw, int* th)
{
    // Past this test the larger side is above 32 and serves as divisor, so it cannot be zero. A
    // 100 x 50 picture becomes 32 x 16; for 1000 x 10 the height comes to 0 and is raised to 1.
    if (std::max(w, h) <= nToolsBin::kCell) {
        *tw = w, *th = h;
    } else if (w == h) {
        *tw = *th = nToolsBin::kCell;
    } else if (w < h) {
        *tw = std::max(1, int(std::int64_t(w) * nToolsBin::kCell / h));
        *th = nToolsBin::kCell;
    } else {
        *tw = nToolsBin::kCell;
        *th = std::max(1, int(std::int64_t(h) * nToolsBin::kCell / w));
    }
}

int BinPositionAt(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return -1;
    // Clamping first keeps the conversion to int defined for far-off coordinates. With
    // CurrentBrush 8, the point (70, 40) is column 2 of row 1, so position 2 + 8 + 4 = 14.
    const int col = int(std::clamp(x, -1.0e6, 1.0e6) / nToolsBin::kPitch);
    const int row = int(std::clamp(y, -1.0e6, 1.0e6) / nToolsBin::kPitch);
    return col + nToolsBin::CurrentBrush + row * 4;
}

void DrawBin(NewTool* tool, RGBABlock* picture, int c, int framed)
{
    using namespace nToolsBin;
    if (!tool || !picture || c < 0)
        return;
    const int x0 = (c % 4) * kPitch, y0 = (c / 4) * kPitch;
    // The block returned by GetImage is released below, so a tool must hand out one it does not
    // keep.
    RGBABlock* image = tool->GetImage ? tool->GetImage(tool) : nullptr;
    if (!image && tool->GetMask) {
        if (MaskBlock* dab = tool->GetMask(tool)) {
            image = AllocBlock(dab->width, dab->height);
            // A tool with a mask but no image is shown in black, the high byte of each sample
            // serving as alpha.
            if (image)
                for (int i = 0; i < dab->width * dab->height; ++i)
                    image->pixels[i] = nPixel::Make(unsigned(dab->samples[i] >> 8), 0, 0, 0);
            FreeMaskBlock(dab);
        }
    }
    // Without a picture the cell stays empty, with neither size text nor frame.
    if (!image)
        return;
    const int w = image->width, h = image->height;
    if (std::max(w, h) <= kCell) {
        // Small pictures are centred unscaled: one of 20 x 10 sits 6 from the left and 11 from the
        // top of its cell.
        HClipBlockBlock(image, 0, 0, picture, x0 + (kCell - w) / 2, y0 + (kCell - h) / 2, w, h);
    } else {
        int tw = 0, th = 0;
        BinThumbnailSize(w, h, &tw, &th);
        if (RGBABlock* thumb = AllocBlock(tw, th)) {
            Zoombrush(image, thumb);
            HClipBlockBlock(thumb, 0, 0, picture, x0 + (kCell - tw) / 2, y0 + (kCell - th) / 2, tw, th);
            FreeBlock(thumb);
        }
    }
    FreeBlock(image);
    char text[64] = {0};
    if (tool->InfoSizeText && tool->InfoSizeText(tool, text, int(sizeof text)) && text[0]) {
        // Ends the text even if the tool filled the whole buffer.
        text[sizeof text - 1] = 0;
        const cWString s(text, cWString::eDefault);
        // Aligned to the cell's right edge; two black copies, one pixel right and one pixel down,
        // outline the red text drawn last.
        const int x = x0 + kCell - StringLength(s), y = y0 + 23;
        HTextTrans(picture, x + 1, y, s, nPixel::Make(255, 0, 0, 0));
        HTextTrans(picture, x, y + 1, s, nPixel::Make(255, 0, 0, 0));
        HTextTrans(picture, x, y, s, nPixel::Make(255, 255, 0, 0));
    }
    if (framed == 1) {
        const Pixel red = nPixel::Make(255, 255, 0, 0);
        ClipDrawBlock(picture, x0, y0, x0 + 31, y0, red);
        ClipDrawBlock(picture, x0 + 31, y0, x0 + 31, y0 + 31, red);
        ClipDrawBlock(picture, x0 + 31, y0 + 31, x0, y0 + 31, red);
        ClipDrawBlock(picture, x0, y0 + 31, x0, y0, red);
    }
}

void InitBin(NewTool* first, RGBABlock* picture, int framed)
{
    using namespace nToolsBin;
    if (!BinReq || !picture)
        return;
    picture->Clear();
    NewTool* t = first;
    // Skips the tools scrolled off above; if the list ends first, the grid is drawn without tools.
    for (int i = 0; t && i < CurrentBrush; ++i)
        t = Next(t);
    // framed is a list position while c counts cells from the top left, hence the subtraction. A
    // framed of -1 matches no cell, as CurrentBrush is not negative.
    for (int c = 0; t && c < DisplayBrush * 4; ++c, t = Next(t))
        DrawBin(t, picture, c, c == framed - CurrentBrush ? 1 : 0);
    // The checkerboard goes in after the tools, so they are drawn onto the cleared picture.
    BlendDamier88(picture->pixels, picture->width, picture->height, picture->width, nPixel::Make(255, 188, 188, 188),
                  nPixel::Make(255, 210, 210, 210));
    AIRefreshButton(BinReq, 2000);
}

void RedrawBrushBin()
{
    if (BinReq)
        nToolsBin::Redraw(-1);
}

void OpenBinButtons(HReq* req)
{
    using namespace nToolsBin;
    if (!req)
        return;
    // The previous pointer is put back on both ways out below, including the failed allocation.
    const int previous = MouseChange(2);
    if (NewTool* t = CurrentTool())
        AIRenameReq(req, t->Name ? t->Name : "");
    // Has to precede the slider calls, whose row count comes from NombreBrush.
    NombreBrush = Count();
    AIAddInvertButton(req, 2000, 16, 5, 134, BinHeight - 13, "");
    AISetButtonInfo(req, 2000, GetLocalString(24150));
    // One pixel short of the button on each side: 132 wide in 134, and BinHeight - 15 high in
    // BinHeight - 13.
    BBin = AllocBlock(kPictureWidth, BinHeight - 15);
    if (!BBin) {
        MouseChange(previous);
        HWarn(GetLocalString(1000));
        return;
    }
    CurrentBrush = 0;
    DisplayBrush = (BinHeight - 15) / kPitch;
    AIAddSlider(req, 2001, 154, 5, 16, BinHeight - 46, 0, 0, 0, Rows(), DisplayBrush, 0, 2);
    AIAddDragButton(req, 2002, 154, BinHeight - 40, 16, 0, "");
    AIAddDragButton(req, 2003, 154, BinHeight - 24, 16, 0, "");
    AIChangeButtonImage(req, 2002, GetBlockFromMenuImage(&ImageHaut), 0);
    AIChangeButtonImage(req, 2003, GetBlockFromMenuImage(&ImageBas), 0);
    // Holding an arrow repeats its press message, so the grid goes on scrolling a row at a time.
    AISetRepeatMode(req, 2002, 1);
    AISetRepeatMode(req, 2003, 1);
    AIChangeSlider(req, 2001, 0, 0, 0, Rows(), DisplayBrush, 0);
    // Set before InitBin, which returns at once without it.
    BinReq = req;
    InitBin(FirstSaved(), BBin, -1);
    AIChangeButtonImage(req, 2000, BBin, 0);
    MouseChange(previous);
}

int BinMessageFonc(HReq* req, int message, void* data)
{
    using namespace nToolsBin;
    // The cast is made for every message, but g is read just in the gadget cases, where data is of
    // that type.
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        BinReq = req;
        nToolHooks::PanelToggle(kToolPanelTools, 1);
        return 1;
    case kAIMsgAskClose:
        nToolHooks::PanelToggle(kToolPanelTools, 0);
        // From here on redraws stop at InitBin's test, so BBin is not touched although it still
        // holds its old value.
        BinReq = nullptr;
        return 1;
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        // The layout depends on BinHeight, so the controls are removed and built anew rather than
        // moved.
        for (int id = 2000; id <= 2099; ++id)
            AIRemoveButton(req, id);
        // The picture belonged to the removed button; OpenBinButtons allocates another of the new
        // height.
        BBin = nullptr;
        if (r)
            AIResizeReq(req, r->x, r->y, 185, BinHeight);
        OpenBinButtons(req);
        return 1;
    }
    case kAIMsgResizing:
        return Resize(req, static_cast<AIReqResizeMsg*>(data));
    case kAIMsgGadgetDown:
        if (!g)
            return 1;
        if (g->id == 2002) {
            CurrentBrush = std::max(CurrentBrush - 4, 0);
            RefreshSlider();
        } else if (g->id == 2003) {
            // Scrolls while the places from the first cell on, the free one included, exceed a
            // page. With 24 tools and 6 rows, 25 > 24 allows one step; then 21 remain and it
            // stops.
            if (NombreBrush - CurrentBrush + 1 > DisplayBrush * 4)
                CurrentBrush += 4;
            RefreshSlider();
        } else if (g->id == 2000) {
            Press(g);
        }
        return 1;
    case kAIMsgGadgetUp:
        if (g && g->id == 2000) {
            Redraw(-1);
            if (sgSelect == 1) {
                const int p = BinPositionAt(g->x, g->y);
                // The tool under the release is picked, not the one first pressed. Releasing on
                // the free place picks nothing, and SavedAt turns a position of -1 into null.
                if (p < NombreBrush)
                    if (NewTool* t = SavedAt(p))
                        BinChangeNewTool(t);
                sgSelect = 0;
            }
        }
        return 1;
    case kAIMsgGadgetTrack:
        if (g && g->id == 2000 && sgSelect == 1)
            Redraw(BinPositionAt(g->x, g->y));
        return 1;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto* s = static_cast<AISliderMsg*>(data);
        if (s && s->id == 2001) {
            // The slider counts rows, the list position counts tools.
            CurrentBrush = std::max(s->posY, 0) * 4;
            RefreshSlider();
        }
        return 1;
    }
    default:
        return 1;
    }
}

void OpenBrushBin()
{
    OpenBinButtons(AIOpenToolBinReq(BinHeight, BinMessageFonc));
    // Comes after the controls are added, so that a panel too short for them can move and hide
    // them by its scroll.
    ToolReqFollowScroll();
}
