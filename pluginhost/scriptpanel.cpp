/*
 * Runs a fixed-width panel that shows one of two script lists, with QuorvelMode picking which.
 * AIQuorvelFonc receives the panel's messages and turns them into scrolling, resizing, tab
 * changes, clicks and right-click menus. Tab changes and resizes remove the buttons and go through
 * OpenQuorvelButtons, which makes a new list image, while smaller changes redraw the existing
 * image through RedrawQuorvelList. That drawing does nothing while QuorvelReq is null. The message
 * handler ends an active input before it scrolls, rebuilds or switches the list, and a click hands
 * its entry on through CurrentQuorvel, which the redraw sets.
 */
#include "pluginhost/scriptpanel.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "pluginhost/agcconfig.h"
#include "pluginhost/runquorvel.h"
#include "pluginhost/scripteditor.h"
#include "pluginhost/scriptinput.h"
#include "pluginhost/scriptlist.h"
#include "pluginhost/scriptprefs.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>

HReq* QuorvelReq = nullptr;
int QuorvelMode = 0;
// 213 is 37 + 16 * 11, so eleven whole rows fit until a stored or dragged height replaces it.
int QuorvelHeight = 213;

namespace {

constexpr int kPanelWidth = 185, kPanelListWidth = 144, kPanelRowH = 16;
// Button ids of the panel. They must stay below 100, because a rebuild removes ids 0 to 99 and
// would leave a higher one behind.
constexpr int kPanelTabs = 5, kPanelList = 10, kPanelSlider = 11, kPanelUp = 12, kPanelDown = 13;

// The first shown row of list 0 and of list 1, kept apart so that each scrolls by itself;
// rebuilding the buttons sets both to 0.
int CurrentGG = 0, CurrentGB = 0;
// Whole rows that fit in the list. RedrawListSlider works it out from QuorvelHeight, so it must
// run before the rows are drawn at a new height.
int DisplayHeight = 6;
// The index of the previous click on the list.
int sgLastClick = -1;

// Returns a reference so that scrolling writes straight into the shown list's position; do not
// hold it across a change of QuorvelMode.
int& ShownFirstRow()
{
    return QuorvelMode == 0 ? CurrentGG : CurrentGB;
}

int ShownListCount()
{
    return QuorvelCount(QuorvelMode == 0 ? 0 : 1);
}

cWString PanelLocal(int n)
{
    return cWString(GetLocalString(n), cWString::eDefault);
}

// Has the signature ShortenName expects of its measure argument, so names are cut by the same
// width that centres the row numbers.
int MeasureName(char const* text)
{
    return StringLength(cWString(text, cWString::eDefault));
}

Pixel const kListBlack = nPixel::Make(255, 0, 0, 0);

// Drops pixels outside the block, since rows[y][x] itself has no check; the row and picture
// drawing relies on this at the edges.
void PutListPixel(RGBABlock* b, int x, int y, Pixel c)
{
    if (x >= 0 && y >= 0 && x < b->width && y < b->height)
        b->rows[y][x] = c;
}

// The small picture of an input mode, 16 x 14 at (x, y).
void DrawModeImage(RGBABlock* b, int x, int y, int mode, Pixel c)
{
    switch (mode) {
    case 1: // point
        HRectBlock(b, x + 6, y + 5, x + 9, y + 8, c);
        break;
    case 2: // freehand
        // A wave in steps of three pixels, alternately above and below y + 7: the first six land
        // at y + 6, 5, 6, 8, 9, 8.
        for (int i = 0; i < 14; ++i)
            PutListPixel(b, x + 1 + i, y + 7 + ((i / 3) % 2 ? 2 : -2) + (i % 3 == 1 ? 0 : (i / 3) % 2 ? -1 : 1), c);
        break;
    case 3: // line
        for (int i = 0; i < 12; ++i)
            PutListPixel(b, x + 2 + i, y + 12 - i, c);
        break;
    case 4: // rectangle
        for (int i = 2; i <= 13; ++i) {
            PutListPixel(b, x + i, y + 2, c);
            PutListPixel(b, x + i, y + 11, c);
        }
        for (int j = 2; j <= 11; ++j) {
            PutListPixel(b, x + 2, y + j, c);
            PutListPixel(b, x + 13, y + j, c);
        }
        break;
    case 5: // circle
        // 48 steps of 7.5 degrees make a full turn. Offsets are cut towards zero, so the radius of
        // 5.5 reaches 5 pixels from the centre (x + 8, y + 7).
        for (int i = 0; i < 48; ++i) {
            double const a = i * 3.14159265358979 / 24;
            PutListPixel(b, x + 8 + int(5.5 * std::cos(a)), y + 7 + int(5.5 * std::sin(a)), c);
        }
        break;
    default: // no input: a small cross
        for (int i = 0; i < 6; ++i) {
            PutListPixel(b, x + 5 + i, y + 4 + i, c);
            PutListPixel(b, x + 10 - i, y + 4 + i, c);
        }
        break;
    }
}

// Draws one entry as three columns: the number (counted from 1) left of x = 24, the name up to
// 123, the mode picture from 127. The highlight is filled first so that the lines and texts stay
// on top of it.
void DrawBin(Quorvel const* entry, RGBABlock* block, int row, int number, bool highlight)
{
    cAIGUIColor const& scheme = *AIGUIColor();
    int const y = kPanelRowH * row;
    if (highlight)
        HRectBlock(block, 0, y, 123, y + kPanelRowH, scheme.mGadgetStatSelected);
    // The bottom line of a row lies on the top line of the next, as rows are 16 apart and the line
    // is drawn at y + 16.
    for (int x = 0; x < block->width; ++x) {
        PutListPixel(block, x, y, kListBlack);
        PutListPixel(block, x, y + kPanelRowH, kListBlack);
    }
    for (int j = y; j <= y + kPanelRowH; ++j) {
        PutListPixel(block, 24, j, kListBlack);
        PutListPixel(block, 123, j, kListBlack);
    }
    char number_text[16];
    std::snprintf(number_text, sizeof number_text, "%d", number + 1);
    int const cx1 = block->width - 1, cy1 = block->height - 1;
    HTextClipTrans(block, (24 - MeasureName(number_text)) / 2, y + 5, cWString(number_text, cWString::eDefault),
                   scheme.mGadgetTextInside, 0, 0, cx1, cy1);
    // One character more than the full name leaves room for the terminating zero; the string is
    // then cut back to what RemoveQuorvelPath wrote.
    std::string name(entry->name.size() + 1, '\0');
    RemoveQuorvelPath(name.data(), name.size(), entry->name.c_str());
    name.resize(std::strlen(name.c_str()));
    // 95 is the room between the text's start at 28 and the column line at 123.
    ShortenName(name.data(), 95, MeasureName);
    HTextClipTrans(block, 28, y + 5, cWString(name.c_str(), cWString::eDefault), scheme.mGadgetTextInside, 0, 0,
                   122, cy1);
    DrawModeImage(block, 127, y + 1, entry->mode, scheme.mGadgetTextInside);
}

void RedrawListSlider(HReq* req)
{
    // 36 pixels of the panel are not list image: a height of 213 gives 177 / 16 = 11 rows, with
    // one pixel over for the last bottom line.
    DisplayHeight = (QuorvelHeight - 36) / kPanelRowH;
    AIChangeSlider(req, kPanelSlider, 0, 0, 0, std::max(ShownListCount() + 1, 1), DisplayHeight, ShownFirstRow());
}

void RedrawListAndSlider(HReq* req, int selection)
{
    RedrawListSlider(req);
    RedrawQuorvelList(selection);
}

void ScrollListBy(HReq* req, int id)
{
    EndQuorvelMetaFunction();
    int& first = ShownFirstRow();
    if (id == kPanelUp)
        first = std::max(first - 1, 0);
    else if (ShownListCount() - first + 1 > DisplayHeight)
        ++first;
    RedrawListAndSlider(req, -1);
    CurrentQuorvel = nullptr;
}

// Kind 1 is a click on an entry (edit, remove), kind 0 a click below the last one (add). Both get
// the list file lines, and the chosen id goes to QuorvelMenuChoice, whose branches must match the
// ids given here.
void PopupBin(HReq* req, int index, int kind)
{
    PopTool pop;
    if (kind == 0) {
        pop.AddLine(PanelLocal(25620), 10, kPopNotPath, nullptr);
        pop.AddSeparator();
        pop.PushPath(GetLocalString(25621));
        char name[4096];
        // Each entry of list 0 gets the id 10000 plus its index, far above the fixed ids, so entry
        // 3 answers 10003.
        for (int n = 0; n < QuorvelCount(0); ++n) {
            RemoveQuorvelPath(name, sizeof name, QuorvelAt(0, n)->name.c_str());
            pop.AddLine(cWString(name, cWString::eDefault), 10000 + n, kPopNotPath, nullptr);
        }
        pop.PopPath();
        pop.AddSeparator();
    } else {
        pop.AddLine(PanelLocal(25623), 30, kPopNotPath, nullptr);
        pop.AddSeparator();
        pop.AddLine(PanelLocal(25624), 40, kPopNotPath, nullptr);
        pop.AddSeparator();
    }
    pop.PushPath(GetLocalString(25625));
    pop.AddLine(PanelLocal(25626), 2000, kPopNotPath, nullptr);
    pop.AddLine(PanelLocal(25627), 2001, kPopNotPath, nullptr);
    pop.AddSeparator();
    pop.AddLine(PanelLocal(25628), 2002, kPopNotPath, nullptr);
    pop.PopPath();
    int const choice = AIOpenPopup(pop.GetPop(), 0);
    QuorvelMenuChoice(choice, index);
    (void)req;
}

} // namespace

int QuorvelFirstRow(int list)
{
    return list == 0 ? CurrentGG : CurrentGB;
}

// Works in place: every pass writes a shorter text than it read, so the buffer never has to grow.
void ShortenName(char* name, int width, int (*measure)(char const*))
{
    std::size_t length = std::strlen(name);
    while (length >= 6 && measure(name) >= width) {
        // Keeps equal parts of both ends: 11 characters keep 3 + 3 and become 9 with the dots,
        // while 6 keep none and become "...". The new text is built apart first, because both
        // parts come from the buffer being overwritten.
        std::size_t const keep = (length - 5) / 2;
        std::string const cut = std::string(name, keep) + "..." + std::string(name + length - keep, keep);
        std::memcpy(name, cut.c_str(), cut.size() + 1);
        length = cut.size();
    }
}

void QuorvelMenuChoice(int choice, int index)
{
    // A negative choice means that no line was picked.
    if (choice < 0)
        return;
    if (choice >= 10000) {
        if (Quorvel const* from = QuorvelAt(0, choice - 10000))
            AddQuorvelFile(from->name.c_str(), from->mode, 1, 0);
    } else if (choice == 10) {
        AddQuorvelScriptFromFileReq(nullptr, 0);
    } else if (choice == 30) {
        // Opening the editor and saving a list change no entry here, so these two branches return
        // before the redraw at the end.
        OpenEditQuorvel(index);
        return;
    } else if (choice == 40) {
        RemoveQuorvel(1, index);
    } else if (choice == 2000) {
        std::string path;
        if (ChooseListFile(false, path))
            (void)LoadAGCList(path.c_str()); // a refusal is said, the list kept
    } else if (choice == 2001) {
        std::string path;
        if (ChooseListFile(true, path) && !WriteAGCFile(path.c_str()))
            HWarn(GetLocalString(25632));
        return;
    } else if (choice == 2002) {
        (void)LoadAGCList(GetAGCConfigName()); // a refusal is said, the list kept
    }
    if (QuorvelReq)
        RedrawListAndSlider(QuorvelReq, -1);
}

void OpenQuorvelPanel()
{
    // QuorvelReq may be set while its requester is no longer valid; in that case a new panel is
    // opened.
    if (QuorvelReq && IsValidReq(QuorvelReq)) {
        AIReqToFront(QuorvelReq, 1);
        return;
    }
    int x = 0, y = 0;
    QuorvelPanelPlace(&x, &y);
    HReq* req = AIOpenReq(kPanelWidth, QuorvelHeight, x, y, kOpenResizable, GetLocalString(25600), AIQuorvelFonc);
    if (req)
        OpenQuorvelButtons(req);
}

// Expects a requester without the panel's buttons, so callers on an open panel remove ids 0 to 99
// first.
void OpenQuorvelButtons(HReq* req)
{
    cArray<cWString> tabs;
    tabs.Append(PanelLocal(25610));
    tabs.Append(PanelLocal(25611));
    AIAddTabs(req, kPanelTabs, 9, 5, 146, 20, QuorvelMode, tabs);
    AIAddInvertButton(req, kPanelList, 9, 26, 146, QuorvelHeight - 34, "");
    AISetButtonInfo(req, kPanelList, GetLocalString(25650));
    // The image is two pixels smaller each way than its button (144 against 146, height - 36
    // against height - 34); the maximum keeps it at least one pixel high.
    auto* image = new (std::nothrow) RGBABlock(kPanelListWidth, std::max(QuorvelHeight - 36, 1), true);
    // The object and its pixels can fail separately, so both are tested; deleting a null image
    // does nothing.
    if (!image || !image->pixels) {
        delete image;
        HWarn(GetLocalString(1000));
        return;
    }
    AIChangeButtonImage(req, kPanelList, image, 0);
    AIAddSlider(req, kPanelSlider, 159, 26, 16, QuorvelHeight - 67, 0, 0, 0, 1, 1, 0, 0);
    AIAddDragButton(req, kPanelUp, 159, QuorvelHeight - 40, 16, 0, "^");
    AISetRepeatMode(req, kPanelUp, 1);
    AIAddDragButton(req, kPanelDown, 159, QuorvelHeight - 24, 16, 0, "v");
    AISetRepeatMode(req, kPanelDown, 1);
    CurrentGG = CurrentGB = 0;
    // The drawing below finds the image through QuorvelReq, so it has to be set before the first
    // redraw.
    if (!QuorvelReq)
        QuorvelReq = req;
    RedrawListAndSlider(req, -1);
}

// Repaints the whole image from the list. With a selection of -1, CurrentQuorvel keeps its value,
// so a caller that wants none must clear it, as ScrollListBy does.
void RedrawQuorvelList(int selection)
{
    HReq* req = QuorvelReq;
    if (!req)
        return;
    RGBABlock* image = AIGetButtonImage(req, kPanelList, 0);
    if (!image)
        return;
    image->Fill(0);
    int const list = QuorvelMode == 0 ? 0 : 1;
    int const count = QuorvelCount(list);
    int const first = ShownFirstRow();
    if (count == 0) {
        cWString const text = PanelLocal(list == 0 ? 25640 : 25641);
        HTextClipTrans(image, (image->width - StringLength(text)) / 2, 10, text, AIGUIColor()->mGadgetTextInside, 0,
                       0, image->width - 1, image->height - 1);
    } else {
        for (int r = 0; r < DisplayHeight && first + r < count; ++r) {
            // Selection is an index in the list, r a row on screen: entry 7 with first row 5 is
            // highlighted in row 2. An entry scrolled out of view gets no highlight but still
            // becomes current.
            bool const highlight = selection != -1 && r == selection - first;
            DrawBin(QuorvelAt(list, first + r), image, r, first + r, highlight);
        }
        if (selection != -1)
            if (Quorvel* entry = QuorvelAt(list, selection))
                CurrentQuorvel = entry;
    }
    AIRefreshButton(req, kPanelList);
}

void ShowQuorvelList(int list)
{
    QuorvelMode = list == 0 ? 0 : 1;
    if (QuorvelReq) {
        for (int id = 0; id < 100; ++id)
            AIRemoveButton(QuorvelReq, id);
        OpenQuorvelButtons(QuorvelReq);
    }
}

int AIQuorvelFonc(HReq* req, int message, void* data)
{
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        QuorvelReq = req;
        QuorvelPanelShown(1);
        break;
    case kAIMsgAskClose:
        // The place is read while the requester is still there, and QuorvelReq is cleared after
        // it.
        KeepQuorvelPanelPlace(req);
        CloseEditQuorvel();
        QuorvelReq = nullptr;
        QuorvelPanelShown(0);
        break;
    case kAIMsgResizing: {
        auto* r = static_cast<AIReqResizeMsg*>(data);
        if (!r)
            break;
        // Snaps to whole rows with at least five (37 + 80 = 117): a dragged height of 200 gives 37
        // + 16 * 10 = 197.
        int const height = std::max(37 + kPanelRowH * ((r->h - 36) / kPanelRowH), 117);
        if (r->edges & 16) {
            r->w = kPanelWidth;
            r->h = QuorvelHeight = height;
        } else if (r->edges & 8) {
            r->w = kPanelWidth;
            // Moves y by the height given up, so y + h, the opposite edge, stays where it was.
            r->y += r->h - height;
            r->h = QuorvelHeight = height;
        } else if (r->edges & (2 | 4)) {
            r->w = kPanelWidth;
        }
        break;
    }
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (!r)
            break;
        EndQuorvelMetaFunction();
        for (int id = 0; id < 100; ++id)
            AIRemoveButton(req, id);
        // The height comes from QuorvelHeight, already snapped while resizing, and not from the
        // rectangle; the buttons are then laid out for it.
        AIResizeReq(req, r->x, r->y, kPanelWidth, QuorvelHeight);
        OpenQuorvelButtons(req);
        break;
    }
    case kAIMsgTab: {
        auto* t = static_cast<AIIndexMsg*>(data);
        if (!t || t->id != kPanelTabs)
            break;
        EndQuorvelMetaFunction();
        ShowQuorvelList(t->index);
        break;
    }
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto* s = static_cast<AISliderMsg*>(data);
        if (!s || s->id != kPanelSlider)
            break;
        EndQuorvelMetaFunction();
        ShownFirstRow() = std::clamp(s->posY, 0, std::max(ShownListCount(), 0));
        RedrawQuorvelList(-1);
        break;
    }
    case kAIMsgGadgetDown:
        if (!g)
            break;
        if (g->id == kPanelUp || g->id == kPanelDown) {
            ScrollListBy(req, g->id);
        } else if (g->id == kPanelList && g->buttons == 2) {
            // May point past the last entry; PopupBin then gets kind 0 and offers to add a script.
            int const index = std::max(int(g->y - 1) / kPanelRowH, 0) + ShownFirstRow();
            EndQuorvelMetaFunction();
            RedrawQuorvelList(-1);
            if (QuorvelMode == 1)
                PopupBin(req, index, index < QuorvelCount(1) ? 1 : 0);
        }
        break;
    case kAIMsgGadgetUp:
        if (g && g->id == kPanelList && g->buttons == 1)
            ClickQuorvelList(int(g->y));
        break;
    default:
        break;
    }
    return 1;
}

void ClickQuorvelList(int y)
{
    int const list = QuorvelMode == 0 ? 0 : 1;
    int const count = QuorvelCount(list);
    // The inner minimum gives -1 for an empty list, which the outer maximum lifts to 0. The row is
    // counted from the first shown one, so the index can still pass the end and is tested again
    // below.
    int const row = std::max(std::min((y - 1) / kPanelRowH, count - 1), 0);
    int const index = row + ShownFirstRow();
    // GCycle carries over only when the same index is clicked twice in a row.
    if (index != sgLastClick)
        GCycle = 0;
    sgLastClick = index;
    RedrawQuorvelList(index);
    // Without a panel the redraw returns early and selects nothing, so the entry is set here.
    if (!QuorvelReq)
        CurrentQuorvel = QuorvelAt(list, index);
    Quorvel* const entry = CurrentQuorvel;
    // A click on the entry whose input is active switches it off and stops; mode and name must
    // both match, the name without regard to case.
    if (entry && entry->mode == MetaQuorvelPresentMode &&
        strcasecmp(entry->name.c_str(), MetaQuorvelPresentName()) == 0) {
        EndQuorvelMetaFunction();
        return;
    }
    if (MetaQuorvelPresentMode != -1) {
        // The old input ends before a new one starts, and the clicked entry is then selected
        // again, because SetQuorvelMetaFunction is given no entry as argument.
        EndQuorvelMetaFunction();
        RedrawQuorvelList(index);
        if (!QuorvelReq)
            CurrentQuorvel = entry;
    }
    if (index >= count)
        return;
    (void)SetQuorvelMetaFunction(); // an entry with no mode to start is no failure
}
