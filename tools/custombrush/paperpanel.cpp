/*
 * Runs the paper panel: a scrolling grid of grey thumbnails with fields for hardness, inversion,
 * scale, angle and mirroring. AIEditPaperFonc receives the window's messages and passes them to
 * the handlers, which change the globals shared with the paper code. Presses, drags and
 * mini-sliders change the values and the panel at once, while the release calls Reapply, which
 * reads the file and rebuilds the grain. The layout is computed when the window opens, so a new
 * size means closing and reopening it. The grid picture belongs to gadget 5 and must not be used
 * after the window is gone.
 */
#include "tools/custombrush/paperpanel.h"

#include "core/clocale.h"
#include "core/fileutils.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "display/generatedisplay.h"
#include "formats/deep.h"
#include "formats/layericon.h"
#include "formats/loadimage.h"
#include "platform/platformhooks.h"
#include "platform/screen.h"
#include "platform/pointerstate.h"
#include "platform/textdrawing.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/drawhelpers.h"
#include "requester/hreq.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "requester/textrequest.h"
#include "tools/compass.h"
#include "tools/custombrush/paper.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

HReq* paperreq = nullptr;
// Index of the paper in the grid's top left cell. Scrolling moves it by whole rows, and it must
// not be negative.
int PosPapier = 0;
// Columns and rows of cells that the grid shows, recomputed from the list size at each opening.
int sgIconCountHor = 3;
int sgIconCountVert = 1;
int WINDOW_W = 250, WINDOW_H = 165;

namespace {

constexpr int kMinW = 250, kMinH = 165;
constexpr int kCellW = 72, kCellH = 87;
// The same section that the paper settings are stored in, so the keys of both must differ; the
// panel's begin with WIN_.
constexpr wchar_t kPanelSection[] = L"Paper";

RGBABlock* BPaper = nullptr; // the grid's picture, owned by gadget 5
// The window's place, kept while it is closed; AIOpenReq takes it at the next opening.
int ReqX = 50, ReqY = 50;

// The grid starts at x = 9 and the slider at WINDOW_W - 21. A window 250 wide has a list of 218,
// whose right edge at 227 stays clear of the slider at 229.
int ListW()
{
    return WINDOW_W - 32;
}

// The 75 pixels left over hold the three rows of fields, placed at ListH() + 10, + 30 and + 50.
int ListH()
{
    return WINDOW_H - 75;
}

std::string PanelFormat(char const* format, ...) __attribute__((format(printf, 1, 2)));
std::string PanelFormat(char const* format, ...)
{
    char b[128];
    nOS::cCLocale c;
    va_list args;
    va_start(args, format);
    std::vsnprintf(b, sizeof b, format, args);
    va_end(args);
    return b;
}

void SetField(int id, std::string const& text)
{
    if (paperreq)
        AISetTextButton(paperreq, id, cWString(text.c_str(), cWString::eDefault));
}


void Label(int id, int text, int info, int unit)
{
    AISetButtonName(paperreq, id, 4, "%s", GetLocalString(text));
    AISetButtonInfo(paperreq, id, GetLocalString(info));
    if (unit)
        AISetTextButtonUnit(paperreq, id, cWString(GetLocalString(unit), cWString::eDefault));
}

// The field shows a percentage while gPaperSize is a factor: 0.5 appears as 50.00.
void ShowSize()
{
    SetField(60, PanelFormat("%.2f", 100 * gPaperSize));
}

void Title()
{
    if (!paperreq)
        return;
    std::string title = GetLocalString(22700);
    if (Selected >= 0 && Selected < int(sgPapers.size()))
        title += " : " + PaperDisplayName(sgPapers[std::size_t(Selected)].path.Chars());
    AIRenameReq(paperreq, cWString(title.c_str(), cWString::eUTF8));
}

void ScrollSlider()
{
    if (!paperreq)
        return;
    int const cols = std::max(sgIconCountHor, 1);
    // One cell more than there are papers, so the empty cell that offers a new paper can be
    // reached. Six papers in three columns give ceil(7 / 3) = 3 rows.
    int const total = int(std::ceil((double(sgPapers.size()) + 1) / cols));
    AIChangeSlider(paperreq, 50, 1, 1, 1, total, sgIconCountVert, PosPapier / cols);
}

void Redraw()
{
    AffichePList(PosPapier, BPaper);
}

// Hardness and inversion are worked into the source's grey values, so the file is read again
// before the grain is rebuilt. Any setting that ends here also switches the paper on.
void Reapply()
{
    // A choice past the list loads nothing, and ActivatePapier says so.
    (void)LoadPapier(Selected);
    ActivatePapier();
}

void ScrollUp()
{
    PosPapier = std::max(PosPapier - sgIconCountHor, 0);
    Redraw();
    ScrollSlider();
}

// false when no row remains below.
bool ScrollDown()
{
    // With seven papers in one row of three, a first index of 3 leaves four papers and moves on to
    // 6; there a single one is left and the scroll stops.
    if (int(sgPapers.size()) - PosPapier <= sgIconCountHor * sgIconCountVert)
        return false;
    PosPapier += sgIconCountHor;
    Redraw();
    ScrollSlider();
    return true;
}

// The thumbnail of an entry: the file's image fitted into 64 x 64, in grey.
RGBABlock* Thumbnail(PaperEntry& e)
{
    // The entry keeps and frees the icon, so callers must not. A file that cannot be read leaves
    // it null and is tried again at the next drawing.
    if (e.icon)
        return e.icon;
    RGBABlock* icon = LoadRGBABlock(e.path.Chars());
    if (!icon)
        return nullptr;
    if (icon->width > 64 || icon->height > 64) {
        // If the reduction fails the full-size image is kept; AffichePList therefore checks each
        // pixel against the grid's bounds.
        if (RGBABlock* small = FaitLayerIconSize(icon, 64)) {
            rgbablock_free(icon);
            icon = small;
        }
    }
    std::size_t const n = std::size_t(icon->width) * std::size_t(icon->height);
    for (std::size_t i = 0; i < n; ++i) {
        Pixel const p = icon->pixels[i];
        unsigned const g = (nPixel::Red(p) + nPixel::Green(p) + nPixel::Blue(p)) / 3;
        icon->pixels[i] = nPixel::Make(nPixel::Alpha(p), g, g, g);
    }
    e.icon = icon;
    return icon;
}

// The corners are inclusive and are cut to leave a border of two pixels on each side. A rectangle
// wholly outside becomes empty and is not drawn.
void ClippedRect(RGBABlock* b, int x0, int y0, int x1, int y1, Pixel colour)
{
    x0 = std::max(x0, 2);
    y0 = std::max(y0, 2);
    x1 = std::min(x1, b->width - 3);
    y1 = std::min(y1, b->height - 3);
    if (x0 <= x1 && y0 <= y1)
        HRectBlock(b, x0, y0, x1, y1, colour);
}

void NewPaper()
{
    std::string proposed;
    if (cMultiProject* p = cMultiProject::Current()) {
        // The proposal is the project's name without its last extension: "a.b.tif" gives "a.b". A
        // dot in first place is kept, as the name would otherwise be empty.
        proposed = cMBString(cFileSystemPath(cWString(p->mName, cWString::eUTF8)).LastComponent(), cWString::eUTF8).Chars();
        if (std::size_t const dot = proposed.rfind('.'); dot != std::string::npos && dot > 0)
            proposed.erase(dot);
    }
    char name[1001] = {};
    std::snprintf(name, sizeof name, "%s", proposed.c_str());
    if (HTextRequest(GetLocalString(22724), name, int(sizeof name)) < 0)
        return;
    MakePaperFromDisplay(name);
}

void PressGrid(AIGadgetMsg const* g)
{
    int const index = PaperIndexAt(g->x, g->y, false);
    int const count = int(sgPapers.size());
    // A press beyond the last paper chooses nothing; it offers to make a new one from the display.
    if (index >= count) {
        PopTool pop;
        pop.AddLine(GetLocalString(22720), 1, 0, nullptr);
        if (AIOpenPopup(pop.GetPop(), 0) == 1)
            NewPaper();
        return;
    }
    // The second button opens a menu for the pressed paper. Its delete line sits one level down,
    // under a submenu, so a single click cannot reach it.
    if (g->buttons & 2) {
        PopTool pop;
        pop.AddLine(GetLocalString(22721), 1, 0, nullptr);
        pop.PushPath(GetLocalString(22722));
        pop.AddLine(GetLocalString(22723), 2, 4, nullptr);
        pop.PopPath();
        int const id = AIOpenPopup(pop.GetPop(), 0);
        if (id == 1) {
            Selected = index;
            Redraw();
        } else if (id == 2) {
            DeletePaper(index);
        }
        return;
    }
    // The press just marks the paper. It is loaded when the button is released, through case 5 of
    // GadgetUp.
    Selected = index;
    Redraw();
}

// Message 209: 0 when the drag reaches below the last row.
int TrackGrid(AIGadgetMsg const* g)
{
    int const LH = ListH();
    int const yp = int(std::trunc(g->y)) - 2;
    if (yp <= LH - 3) {
        // Above the grid each message scrolls one row up, and below it one row down. In between,
        // the paper under the pointer becomes the chosen one.
        if (yp < 2) {
            // The list must not be empty here, because std::clamp needs a lower bound that is not
            // above the upper one, and with no papers the upper one would be -1.
            ScrollUp();
        } else if (!sgPapers.empty()) {
            Selected = std::clamp(PaperIndexAt(g->x, g->y, true), 0, int(sgPapers.size()) - 1);
            Redraw();
        }
        return 1;
    }
    return ScrollDown() ? 1 : 0;
}

void GadgetUp(AIGadgetMsg const* g)
{
    switch (g->id) {
    case 10: {
        // The value is read within 0 to 100 and written back, so the field shows what is in use.
        Hardness = AITextButtonInt(paperreq, 10, 0, 100);
        SetField(10, PanelFormat("%d", Hardness));
        break;
    }
    case 20:
        Invert = !Invert;
        AIChangeCheckBox(paperreq, 20, Invert);
        Reapply();
        // Returns here because it has already applied the change; falling through to the end would
        // read the file a second time.
        return;
    case 60:
        // The typed percentage becomes a factor before the limits apply: 150 gives 1.5, and 5000
        // gives 50, cut to 10.
        gPaperSize = std::clamp(AITextButtonReal(paperreq, 60) / 100, kPaperSizeMin, kPaperSizeMax);
        ShowSize();
        break;
    case 62:
        gPaperFlipX = !gPaperFlipX;
        AIChangeCheckBox(paperreq, 62, gPaperFlipX);
        break;
    case 65:
        gPaperFlipY = !gPaperFlipY;
        AIChangeCheckBox(paperreq, 65, gPaperFlipY);
        break;
    case 63:
        gPaperAngle = AITextButtonReal(paperreq, 63);
        SetField(63, PanelFormat("%.2f", gPaperAngle));
        break;
    case 64:
        // The angle was changed step by step in MiniSlider; the release closes the compass and
        // then applies it.
        CompassClose();
        break;
    // The grid and the two mini-sliders have set their values already, so the release needs
    // nothing but the common Reapply.
    case 5:
    case 11:
    case 61:
        break;
    default:
        return;
    }
    Reapply();
}

// Changes the value and its field but not the grain, as these messages can come in quick
// succession and Reapply reads a file. The release applies the result.
void MiniSlider(AIGadgetMsg const* g)
{
    switch (g->id) {
    case 11:
        Hardness = std::clamp(Hardness + g->step, 0, 100);
        SetField(10, PanelFormat("%d", Hardness));
        break;
    case 61:
        // One step is one per cent, so from 1.0 a step of 5 gives 1.05.
        gPaperSize = std::clamp(gPaperSize + g->step / 100.0, kPaperSizeMin, kPaperSizeMax);
        ShowSize();
        break;
    case 64:
        gPaperAngle += g->step;
        SetField(63, PanelFormat("%.2f", gPaperAngle));
        CompassUpdate(gPaperAngle);
        break;
    default:
        break;
    }
}

} // namespace

// Removes the folder and a three-letter extension: "/a/wood.dip" gives "wood". An extension of
// another length stays, so "wood.jpeg" is shown whole.
std::string PaperDisplayName(std::string const& path)
{
    std::size_t const slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() >= 4 && name[name.size() - 4] == '.')
        name.erase(name.size() - 4);
    return name;
}

void SnapPaperPanelSize(AIReqResizeMsg& m, int oldW, int oldH)
{
    if (m.edges & (2 | 4)) {
        // Rounds to whole cells plus the margin of 35. A width of 300 gives 265 / 72 - 0.49 =
        // 3.19, so four columns and 323; 280 gives 2.91, so three columns and 251.
        int const n = int(std::ceil((m.w - 35) / double(kCellW) - 0.49));
        m.w = std::max(kCellW * n + 35, kMinW);
        // When the left edge is dragged, x moves by the change in width so that the right edge
        // stays: going from 251 to 323 shifts x by -72. The top edge is handled likewise below.
        if (m.edges & 2)
            m.x += oldW - m.w;
    }
    if (m.edges & (8 | 16)) {
        int const n = int(std::ceil((m.h - 77) / double(kCellH) - 0.49));
        m.h = std::max(kCellH * n + 77, kMinH);
        if (m.edges & 8)
            m.y += oldH - m.h;
    }
}

int PaperIndexAt(double x, double y, bool dragging)
{
    int const LW = ListW(), LH = ListH();
    int const xp = std::clamp(int(std::trunc(x)) - 2, 0, std::max(LW - 3, 0));
    // A press is held inside the grid, but a drag keeps its real height, so the result can lie
    // outside the list and TrackGrid clamps it.
    int const yp = dragging ? int(std::trunc(y)) - 2 : std::clamp(int(std::trunc(y)) - 2, 0, std::max(LH - 3, 0));
    // The divisor 74 keeps the right margin in the last column. In a 323 wide window xp goes up to
    // 288; 288 / 74 is 3, the last of four columns, where 288 / 72 would give a fifth. For presses
    // 88 does the same for the rows.
    return PosPapier + xp / 74 + (yp / (dragging ? 87 : 88)) * sgIconCountHor;
}

bool MakePaperFromDisplay(char const* name)
{
    cMultiProject* project = cMultiProject::Current();
    std::string const folder = PaperFolder();
    if (!project || folder.empty() || !name)
        return false;
    std::string clean(name);
    for (char& c : clean)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    if (clean.empty())
        return false;
    cFileSystemPath dir(cWString(folder.c_str(), cWString::eUTF8));
    nOS::nFileUtils::MkDir(dir, true, 0755);
    std::string const path = folder + "/" + clean + ".dip";
    // zorro is asked when the file exists already, and a non-zero answer ends the call with
    // nothing written.
    if (nOS::nFileUtils::Exists(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8)))
        && zorro(path.c_str()))
        return false;
    RGBABlock* block = AllocBlock(project->mWidth, project->mHeight);
    if (!block || !block->pixels) {
        rgbablock_free(block);
        HWarn(GetLocalString(1000));
        return false;
    }
    DUMakeDisplayImageToBlock(block, project, project->CurrentFrame(), 1);
    // Written beside the old file and renamed over it only when complete.
    bool const written = SauveDeep(path.c_str(), block) == 0;
    rgbablock_free(block);
    // The scan is forced, since the kept list would not show the new file. Redraw follows it
    // because the scan has destroyed the old entries and their thumbnails.
    ScanPapier(1);
    Redraw();
    Reapply();
    return written;
}

void DeletePaper(int index)
{
    if (index < 0 || index >= int(sgPapers.size()))
        return;
    // The path is a reference into sgPapers, so the file must be removed before the scan clears
    // the list.
    nOS::nFileUtils::Remove(sgPapers[std::size_t(index)].path, false);
    // Later papers move down one place. With 3 chosen, deleting 1 makes the choice 2, which is the
    // same paper; deleting 3 itself chooses the one before it.
    if (index != 0 && index <= Selected)
        --Selected;
    ScanPapier(1);
    Redraw();
    Reapply();
}

bool PaperPanelOpen()
{
    return paperreq != nullptr;
}

void OpenEditPaper()
{
    // The limits come first because ListW and ListH are computed from these two values.
    WINDOW_H = std::max(WINDOW_H, kMinH);
    WINDOW_W = std::max(WINDOW_W, kMinW);
    int const LH = ListH(), LW = ListW();
    if (paperreq) {
        AIReqToFront(paperreq, 1);
        return;
    }
    HReq* req = AIOpenReq(WINDOW_W, WINDOW_H, ReqX, ReqY, kOpenResizable, GetLocalString(22700), AIEditPaperFonc);
    if (!req)
        return;
    paperreq = req;
    // Holding shift or ctrl while opening forces a new scan of the folder.
    ScanPapier(shift || ctrl ? 1 : 0);
    // Rounded to the nearest count: at the smallest size 218 / 72 + 0.5 gives 3 columns and 90 /
    // 87 + 0.5 gives 1 row. At least one of each is kept, since the slider and the index
    // arithmetic rely on it.
    sgIconCountHor = std::max(int(LW / double(kCellW) + 0.5), 1);
    sgIconCountVert = std::max(int(LH / double(kCellH) + 0.5), 1);
    int const y0 = LH + 10, y1 = LH + 30, y2 = LH + 50;

    AIAddInvertButton(req, 5, 9, 5, LW, LH, "");
    AISetButtonInfo(req, 5, GetLocalString(22750));
    BPaper = AllocBlock(LW, LH);
    // Once the gadget accepts the picture it owns it. When it refuses, the block is freed here and
    // BPaper stays null, which AffichePList takes as nothing to draw.
    if (BPaper && !AIChangeButtonImage(req, 5, BPaper, 0)) {
        rgbablock_free(BPaper);
        BPaper = nullptr;
    }
    AIAddSlider(req, 50, WINDOW_W - 21, 5, 16, WINDOW_H - 108, 0, 0, 0, 1, 1, 0, 2);
    AIAddDragButton(req, 51, WINDOW_W - 21, WINDOW_H - 102, 16, 16, "");
    // Holding the button repeats its message, so the list goes on scrolling.
    AISetRepeatMode(req, 51, 1);
    AIAddDragButton(req, 52, WINDOW_W - 21, WINDOW_H - 86, 16, 16, "");
    AISetRepeatMode(req, 52, 1);

    AIAddTextButton(req, 10, 70, y0, 50, "");
    Label(10, 22710, 22752, 1050);
    SetField(10, PanelFormat("%d", Hardness));
    AIAddMiniSlider(req, 11, 123, y0, "");
    AIAddCheckBox(req, 20, 209, y0, GetLocalString(22711), Invert);
    AISetButtonInfo(req, 20, GetLocalString(22753));

    AIAddTextButton(req, 60, 70, y1, 50, "");
    Label(60, 22730, 22760, 1050);
    ShowSize();
    AIAddMiniSlider(req, 61, 123, y1, "");
    AIAddCheckBox(req, 62, 209, y1, GetLocalString(22731), gPaperFlipX);
    AISetButtonInfo(req, 62, GetLocalString(22761));

    AIAddTextButton(req, 63, 70, y2, 50, "");
    Label(63, 22733, 22763, 1051);
    SetField(63, PanelFormat("%.2f", gPaperAngle));
    AIAddMiniSlider(req, 64, 123, y2, "");
    AIAddCheckBox(req, 65, 209, y2, GetLocalString(22732), gPaperFlipY);
    AISetButtonInfo(req, 65, GetLocalString(22762));

    Redraw();
    ScrollSlider();
    // AffichePList also sets the title, but it returns before that when the grid has no picture.
    Title();
}

unsigned CloseEditPaper()
{
    if (!paperreq)
        return 0;
    AICloseReq(paperreq);
    paperreq = nullptr;
    // Not freed here, since the picture belonged to gadget 5; the pointer is cleared so that no
    // later drawing uses it.
    BPaper = nullptr;
    return 1;
}

void AffichePList(int first, RGBABlock* grid)
{
    if (!paperreq || !grid)
        return;
    grid->Clear();
    int const count = int(sgPapers.size());
    Pixel const text = AIGUIColor()->mGadgetTextInside;
    int const cx1 = grid->width - 3, cy1 = grid->height - 3;
    for (int r = 0; r < sgIconCountVert; ++r) {
        for (int c = 0; c < sgIconCountHor; ++c) {
            int const i = first + r * sgIconCountHor + c;
            if (i < 0 || i >= count)
                continue;
            PaperEntry& e = sgPapers[std::size_t(i)];
            // Thumbnails are made for the visible cells as they are drawn, so a long list does not
            // read all its files at once. One that cannot be made leaves its cell empty, without a
            // name.
            RGBABlock const* icon = Thumbnail(e);
            if (!icon)
                continue;
            // The cell at column 1, row 0 has left = 74, base = 78 and top = 6. A 64 wide icon is
            // centred in the 72 pixels at ix = 78, and the name goes below it at y = 78.
            int const left = 2 + kCellW * c, base = 78 + kCellH * r, top = base - 72;
            int const w = icon->width, h = icon->height, ix = left + (kCellW - w) / 2;
            // The red mark of the chosen paper is a filled rectangle, so it must come before the
            // frame and the icon, which cover all but its rim.
            if (i == Selected)
                ClippedRect(grid, ix - 4, base - 76, ix + w + 3, top + h + 3, nPixel::Make(255, 255, 0, 0));
            TraceCadreClip(grid, ix - 2, base - 74, ix + w + 1, top + h + 1, 2, 2, cx1, cy1);
            for (int y = 0; y < h; ++y) {
                int const dy = top + y;
                if (dy < 0 || dy >= grid->height)
                    continue;
                for (int x = 0; x < w; ++x) {
                    int const dx = ix + x;
                    if (dx >= 0 && dx < grid->width)
                        grid->rows[dy][dx] = icon->rows[y][x];
                }
            }
            cWString const name(PaperDisplayName(e.path.Chars()).c_str(), cWString::eUTF8);
            int const tw = TextLength(name, name.Length());
            // A name narrower than the cell is centred; a longer one starts at the left edge and
            // is clipped at the cell's width.
            int const tx = tw < kCellW ? left + (kCellW - tw) / 2 : left;
            HTextClipTrans(grid, tx, base, name, text, tx, base - 2, tx + kCellW, base + 12);
        }
    }
    Title();
    AIRefreshButton(paperreq, 5);
}

int AIEditPaperFonc(HReq* req, int message, void* data)
{
    if (message < 100 || message > 214)
        return 1;
    // The type behind data depends on the message, so g may be used in the gadget and mini-slider
    // cases alone; the others cast data again.
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        paperreq = req;
        nToolHooks::PanelToggle(kToolPanelPaper, 1);
        break;
    case kAIMsgAskClose:
        // The place is taken while the window still exists, for the next opening and for
        // SavePaperPanelPrefs.
        AIGetReqPos(req, &ReqX, &ReqY);
        paperreq = nullptr;
        BPaper = nullptr;
        nToolHooks::PanelToggle(kToolPanelPaper, 0);
        break;
    case kAIMsgTakeRect:
        if (auto* m = static_cast<AIReqRectMsg*>(data)) {
            // Closing comes before the new values are stored, because the close message above
            // writes ReqX and ReqY. The first index returns to 0, as the number of columns may
            // change.
            CloseEditPaper();
            ReqX = m->x;
            ReqY = m->y;
            WINDOW_H = std::max(m->h, kMinH);
            WINDOW_W = std::max(m->w, kMinW);
            PosPapier = 0;
            OpenEditPaper();
        }
        break;
    case kAIMsgResizing:
        if (auto* m = static_cast<AIReqResizeMsg*>(data))
            SnapPaperPanelSize(*m, WINDOW_W, WINDOW_H);
        break;
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data)) {
            if (m->id == 10)
                AITextFilterIntegerPositif(m->text);
            else if (m->id == 60)
                AITextFilterReelPositif(m->text);
            else if (m->id == 63)
                AITextFilterReel(m->text);
        }
        break;
    case kAIMsgGadgetDown:
        if (!g)
            break;
        if (g->id == 51)
            ScrollUp();
        else if (g->id == 52)
            ScrollDown();
        else if (g->id == 64)
            CompassOpen(req, 64, gPaperAngle);
        else if (g->id == 5)
            PressGrid(g);
        break;
    case kAIMsgGadgetUp:
        if (g && g->id >= 5 && g->id <= 65)
            GadgetUp(g);
        break;
    case kAIMsgGadgetAway:
        if (g && g->id == 64)
            CompassClose();
        break;
    case kAIMsgGadgetTrack:
        if (g && g->id == 5)
            return TrackGrid(g);
        break;
    case kAIMsgMiniSlider:
        if (g)
            MiniSlider(g);
        break;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease:
        if (auto* s = static_cast<AISliderMsg*>(data); s && s->id == 50) {
            // The slider counts rows, so its position is multiplied by the columns: row 2 of a
            // three-column grid starts at paper 6.
            PosPapier = std::max(s->posY, 0) * sgIconCountHor;
            Redraw();
        }
        break;
    default:
        break;
    }
    return 1;
}

// The size is read and fitted before the place, because the default position depends on it. That
// position then serves as the default for WIN_X and WIN_Y, and the stored values are fitted once
// more at the end.
void LoadPaperPanelPrefs()
{
    auto load = [](wchar_t const* key, int def) {
        char b[64];
        nPlatformHooks::LoadPrefString(kPanelSection, key, b, cWString(PanelFormat("%d", def).c_str(), cWString::eDefault),
                                       int(sizeof b));
        b[sizeof b - 1] = 0;
        return TextInt(b);
    };
    WINDOW_W = load(L"WIN_W", WINDOW_W);
    WINDOW_H = load(L"WIN_H", WINDOW_H);
    int x = ReqX, y = ReqY;
    AIFitStoredPlace(&x, &y, &WINDOW_W, &WINDOW_H, kMinW, kMinH, kOpenResizable);
    AIReqDefaultPos(&x, &y, WINDOW_W, WINDOW_H);
    ReqX = load(L"WIN_X", x);
    ReqY = load(L"WIN_Y", y);
    AIFitStoredPos(&ReqX, &ReqY, WINDOW_W, WINDOW_H, kOpenResizable);
}

// Writes the globals and not the live window, so a move counts once the close message has stored
// it.
void SavePaperPanelPrefs()
{
    nPlatformHooks::SavePrefString(kPanelSection, L"WIN_X", cWString(PanelFormat("%d", ReqX).c_str(), cWString::eDefault));
    nPlatformHooks::SavePrefString(kPanelSection, L"WIN_Y", cWString(PanelFormat("%d", ReqY).c_str(), cWString::eDefault));
    nPlatformHooks::SavePrefString(kPanelSection, L"WIN_W", cWString(PanelFormat("%d", WINDOW_W).c_str(), cWString::eDefault));
    nPlatformHooks::SavePrefString(kPanelSection, L"WIN_H", cWString(PanelFormat("%d", WINDOW_H).c_str(), cWString::eDefault));
}
