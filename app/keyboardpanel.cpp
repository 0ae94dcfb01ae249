/*
 * Lets the user edit, in a modal panel, which actions each key starts. OpenKeyPanel copies the
 * live key map into Keylist, rebuilds the action names and draws both lists. From then on
 * KeyMessageFonc receives the requester's messages and passes them to the Gere functions, which
 * change the selection, the scroll positions or Keylist and then redraw. EndKeyPanel alone writes
 * the actions back to the live map, and only while AbortKey is 0. It must follow each opening,
 * even a failed one, because it also restores the pointer and empties the working copy.
 */
#include "app/keyboardpanel.h"

#include "app/configprefs.h"
#include "app/keynames.h"
#include "app/keytable.h"
#include "core/fileutils.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/textdrawing.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/aiopenreq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/iconsheet.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqwheel.h"

#include <algorithm>
#include <new>
#include <strings.h>

namespace nKeyboardPanel {
HReq* KeyReq = nullptr;
std::vector<KeyFoncRec> Keylist;
int NumKey = 0, NumFonc = 0;
int KeySelected = -1, FoncSelected = -1;
int PosKeySlider = 0, PosFoncSlider = 0;
// Both start greyed. FaitGhostButton sets them again whenever a list is drawn, and KeyMessageFonc
// tests them before it acts on the buttons.
int GAssign = 1, GUnAssign = 1;
int AbortKey = 0;
} // namespace nKeyboardPanel

using namespace nKeyboardPanel;

namespace {

// These ids come back as m.id in the gadget and slider messages, so two gadgets of the panel must
// not share one.
enum : int {
    kKeyList = 11,
    kKeySlider = 10,
    kKeyUp = 12,
    kKeyDown = 13,
    kFoncList = 21,
    kFoncSlider = 20,
    kFoncUp = 22,
    kFoncDown = 23,
    kDescription = 54,
    kMenu = 55,
    kAssign = 52,
    kUnassign = 53,
    kSeparator = 25,
    kOk = 30,
    kCancel = 40,
};

constexpr int kPanelW = 995, kPanelH = 637;
// Each image is two pixels wider than its gadget in AddGadgets: 474 for 472 and 380 for 378. The
// height is the same for both.
constexpr int kKeyImageW = 474, kFoncImageW = 380, kImageH = 574;
constexpr int kRowH = 15;
// Rows, row height and last row belong together: row 38 starts at 37 * 15 = 555, and its selection
// bar ends at 555 + 16 = 571, which is the clip limit kImageH - 3. Change one and the others must
// follow.
constexpr int kRows = 38;
constexpr int kLastRowY = 555;

// Made at the first Load or Save and kept after the panel closes, until FreeKeyboardFileBrowser
// deletes it.
cFileBrowser* KeyFileReqStruct = nullptr;
// The pointer shape before the panel opened; -1 while it is closed.
int sPointer = -1;

// A pointer that is set is not enough: the requester behind it must still be valid as well.
bool IsOpen()
{
    return KeyReq && IsValidReq(KeyReq);
}

// The first row of a list of count rows drawn from row `wanted`.
int FirstRow(int wanted, int count)
{
    // A list that fits starts at row 0, whatever was wanted. This also keeps the upper bound of
    // the clamp below from going negative.
    if (count <= kRows)
        return 0;
    // The last page stays full: with 100 rows, a wanted row of 90 gives 62, so rows 62 to 99 are
    // shown.
    return std::clamp(wanted, 0, count - kRows);
}

// Gives the slider the list's size, the rows in view and the position. A list that fits gets zeros
// throughout, so its slider has no range.
void SetSlider(int id, int count, int position)
{
    if (!IsOpen())
        return;
    if (count > kRows)
        AIChangeSlider(KeyReq, id, 0, 0, 0, count, kRows, position);
    else
        AIChangeSlider(KeyReq, id, 0, 0, 0, 0, 0, 0);
}

// Closes the panel without applying the working copy.
void Abandon()
{
    // Set before the close, so that the panel already counts as cancelled while the requester is
    // closing.
    AbortKey = 1;
    if (IsOpen())
        AICloseReq(KeyReq);
}

// A new image for a list: the gadget takes it over and frees the one it had.
// Null, after the warning, when none can be made.
RGBABlock* NewListImage(int width)
{
    // The nothrow form covers the object itself, while a failed pixel buffer shows as null pixels.
    // Both cases end as a null block, so one warning serves for both.
    auto* block = new (std::nothrow) RGBABlock(width, kImageH, false);
    if (block && !block->pixels) {
        delete block;
        block = nullptr;
    }
    if (!block)
        HWarn(GetLocalString(19908));
    return block;
}

// Rejects the -1 that stands for no selection as well as an index past the end, so it must come
// before any use of an index into Keylist or FoncName.
bool Selected(int index, int count)
{
    return index >= 0 && index < count;
}

// Assign needs a selected key and a selected action; Unassign needs a selected key that has
// actions. Both list drawings call this first, so the buttons follow each change of the selection
// or of the working copy.
void FaitGhostButton()
{
    if (!IsOpen())
        return;
    bool const assign = Selected(FoncSelected, NumFonc) && Selected(KeySelected, NumKey);
    AIActivateButton(KeyReq, kAssign, assign ? 1 : 0);
    AISetQuietMode(KeyReq, kAssign, assign ? 0 : 1);
    // The flag is the reverse of the condition: 1 means greyed.
    GAssign = assign ? 0 : 1;
    bool const unassign = Selected(KeySelected, NumKey) && !Keylist[std::size_t(KeySelected)].actions.empty();
    AIActivateButton(KeyReq, kUnassign, unassign ? 1 : 0);
    AISetQuietMode(KeyReq, kUnassign, unassign ? 0 : 1);
    GUnAssign = unassign ? 0 : 1;
}

// Both lists are drawn into new images; false when the panel had to close.
bool TraceKeyGalery(int wanted)
{
    FaitGhostButton();
    RGBABlock* img = NewListImage(kKeyImageW);
    if (!img) {
        Abandon();
        return false;
    }
    cAIGUIColor const& scheme = *AIGUIColor();
    img->Fill(scheme.mGadgetTextBackground);
    int const first = FirstRow(wanted, NumKey);
    // A long key name, in the user's language, sets the width of the name column. Names are
    // right-aligned to end at column + 5 and the actions start at column + 10, which leaves a gap
    // of five pixels.
    int const column = StringLength(LocalizeKeyName("Ctrl Shift Backspace"));
    int const cx1 = img->width - 3, cy1 = img->height - 3;
    // Stops at the end of the list or after the row at 555, whichever comes first, so at most 38
    // rows are drawn.
    for (int row = first, y = 0; row < NumKey && y <= kLastRowY; ++row, y += kRowH) {
        KeyFoncRec const& k = Keylist[std::size_t(row)];
        bool const selected = row == KeySelected;
        if (selected)
            HRectBlock(img, 2, y + 1, img->width - 4, y + 16, scheme.mGadgetStatSelected);
        cWString const name = LocalizeKeyName(k.key);
        HTextClipTrans(img, column - StringLength(name) + 5, y + 4, name,
                       selected ? scheme.mGadgetTextInside : scheme.mGadgetTextOutside, 2, 2, cx1, cy1);
        if (!k.actions.empty())
            HTextClipTrans(img, column + 10, y + 4, FaitLocalName(k.actions.c_str()), scheme.mGadgetTextInside, 2,
                           2, cx1, cy1);
    }
    // The gadget owns the image from here on, so it is not deleted in this function.
    AIChangeButtonImage(KeyReq, kKeyList, img, 0);
    AIRefreshButton(KeyReq, kKeyList);
    return true;
}

// Compares the whole action text of a key, ignoring case. A key bound to "A, B" therefore counts
// for neither A nor B. The test of k.key passes over the closing record, which has no key.
bool BoundAlone(char const* action)
{
    for (KeyFoncRec const& k : Keylist)
        if (k.key && strcasecmp(k.actions.c_str(), action) == 0)
            return true;
    return false;
}

// Draws the action list in the same way as the key list, but shows an action in grey once some key
// is bound to it alone. Each visible row searches the whole of Keylist, so a change of binding
// shows at the next drawing.
bool TraceFoncGalery(int wanted)
{
    FaitGhostButton();
    RGBABlock* img = NewListImage(kFoncImageW);
    if (!img) {
        Abandon();
        return false;
    }
    cAIGUIColor const& scheme = *AIGUIColor();
    img->Fill(scheme.mGadgetTextBackground);
    int const first = FirstRow(wanted, NumFonc);
    Pixel const grey = nPixel::Make(255, 64, 64, 64);
    int const cx1 = img->width - 3, cy1 = img->height - 3;
    for (int row = first, y = 0; row < NumFonc && y <= kLastRowY; ++row, y += kRowH) {
        FoncNameRec const& r = FoncName[row];
        if (row == FoncSelected)
            HRectBlock(img, 2, y + 1, img->width - 2, y + 16, scheme.mGadgetStatSelected);
        HTextClipTrans(img, 5, y + 4, cWString(FoncLabel(r), cWString::eDefault),
                       BoundAlone(r.name) ? grey : scheme.mGadgetTextInside, 2, 2, cx1, cy1);
    }
    AIChangeButtonImage(KeyReq, kFoncList, img, 0);
    AIRefreshButton(KeyReq, kFoncList);
    return true;
}

// When the key list fails, the panel has been abandoned, and the short circuit keeps the second
// list from being drawn into it.
bool TraceBoth()
{
    return TraceKeyGalery(PosKeySlider) && TraceFoncGalery(PosFoncSlider);
}

// The description of the selected key: its name and its actions' labels.
void DescribeKey()
{
    if (!Selected(KeySelected, NumKey))
        return;
    KeyFoncRec const& k = Keylist[std::size_t(KeySelected)];
    cWString text = LocalizeKeyName(k.key);
    if (!k.actions.empty())
        text += L" - " + FaitLocalName(k.actions.c_str());
    AISetTextButton(KeyReq, kDescription, text);
}

// The description of the selected action: the first key bound to it alone and
// its label.
void DescribeAction()
{
    if (!Selected(FoncSelected, NumFonc))
        return;
    FoncNameRec const& r = FoncName[FoncSelected];
    cWString text;
    // Stops at the first match. Without one the text stays empty, and the label is then shown
    // without the dash.
    for (KeyFoncRec const& k : Keylist) {
        if (k.key && strcasecmp(k.actions.c_str(), r.name) == 0) {
            text = cWString(k.key, cWString::eDefault);
            break;
        }
    }
    if (r.label && *r.label) {
        if (!text.IsEmpty())
            text += L" - ";
        text += cWString(r.label, cWString::eDefault);
    }
    AISetTextButton(KeyReq, kDescription, text);
}

// Moves a list by step rows and stops at both ends: with 100 rows, position 62 plus 1 stays 62.
// The max with 0 keeps the bounds of the clamp in order when the list is shorter than a page.
void Scroll(int& position, int count, int step, int slider, bool keys)
{
    position = std::clamp(position + step, 0, std::max(0, count - kRows));
    SetSlider(slider, count, position);
    if (keys)
        TraceKeyGalery(position);
    else
        TraceFoncGalery(position);
}

// Turns the height of a click into a row. At scroll position 0, y = 15 gives 14 / 15 = row 0 and y
// = 16 gives row 1. At y = 0 the division -1 / 15 rounds to 0, so the click still hits the first
// row.
void GereKeyGalery(double y)
{
    int const limited = std::clamp(int(y), 0, kImageH);
    int const row = PosKeySlider + (limited - 1) / kRowH;
    // A click below the last entry clears the selection, and the redraw then greys the buttons
    // that depend on it.
    KeySelected = Selected(row, NumKey) ? row : -1;
    if (TraceKeyGalery(PosKeySlider))
        DescribeKey();
}

// As for the keys, but without the offset of one: y = 14 gives the first row in view and y = 15
// the second.
void GereFoncGalery(double y)
{
    int const limited = std::clamp(int(y), -1, kImageH - 1);
    int const row = limited / kRowH + PosFoncSlider;
    FoncSelected = Selected(row, NumFonc) ? row : -1;
    if (TraceFoncGalery(PosFoncSlider))
        DescribeAction();
}

void GereAssign()
{
    if (!Selected(KeySelected, NumKey) || !Selected(FoncSelected, NumFonc))
        return;
    KeyFoncRec& k = Keylist[std::size_t(KeySelected)];
    char const* action = FoncName[FoncSelected].name;
    // With Ctrl held the action is added to those the key has, so "A" becomes "A, B". Otherwise it
    // replaces them. The length is tested before the addition, on the old text.
    if (ctrl && !k.actions.empty()) {
        // A list already this long takes no more.
        if (k.actions.size() > nLimits::kKeyActionsChars)
            return;
        k.actions = k.actions + ", " + action;
    } else {
        k.actions = action;
    }
    if (TraceBoth())
        DescribeKey();
}

// Works on the copy alone, so Cancel still brings the old keys back. If the key list cannot be
// drawn after the clearing, the panel has been abandoned and the defaults are not applied.
void GereDefault()
{
    ClearKeyMap(Keylist.data());
    if (!TraceKeyGalery(PosKeySlider))
        return;
    ApplyDefaultKeyMap(Keylist.data());
    TraceBoth();
}

void GereClear()
{
    ClearKeyMap(Keylist.data());
    TraceBoth();
}

// Load and Save share one browser, made on first use with an empty path and the cfg pattern.
cFileBrowser* Browser()
{
    if (!KeyFileReqStruct) {
        KeyFileReqStruct = new cFileBrowser;
        KeyFileReqStruct->Path(cWString());
        FileBrowser_SetFileExtension(KeyFileReqStruct, L"*.cfg");
    }
    return KeyFileReqStruct;
}

void GereLoad()
{
    cWString path;
    if (!FileBrowser_OpenLoad(Browser(), path, L"Load Keyboard mapping"))
        return;
    // A file that cannot be read changes nothing.
    if (nOS::nFileUtils::Type(cFileSystemPath(path)) != 3)
        return;
    cConfigPrefs* prefs = OpenConfigPrefs(path);
    if (!prefs)
        return;
    // Cleared only now that the file is open: a cancelled choice or a failed opening returns
    // earlier and leaves the working copy as it was.
    ClearKeyMap(Keylist.data());
    ReadShortcutFile(prefs, Keylist.data());
    CloseConfigPrefs(prefs);
    TraceBoth();
}

void GereSave()
{
    cWString path;
    if (!FileBrowser_OpenSave(Browser(), path, L"Save Keyboard mapping"))
        return;
    (void)WriteShortcutFile(ShortcutFileName(path), Keylist.data()); // a failure is said by it
}

// The number given to each line is the one the popup returns, so the cases below must match the
// AddLine calls. Any other result does nothing.
void GereMenu()
{
    PopTool pop;
    pop.AddLine(GetLocalString(19905), 0, kPopNotPath, nullptr);
    pop.AddLine(GetLocalString(19906), 1, kPopNotPath, nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(19904), 3, kPopNotPath, nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(19903), 5, kPopNotPath, nullptr);
    switch (AIOpenPopupEx(pop.GetList(), 0, 0)) {
    case 0:
        GereLoad();
        break;
    case 1:
        GereSave();
        break;
    case 3:
        GereDefault();
        break;
    case 5:
        GereClear();
        break;
    default:
        break;
    }
}

// A key typed in the panel selects that key and scrolls to it.
void GereKey(AIKeyMsg const& m)
{
    // 13 is Return and 27 is Escape. Both are handled before the search, so neither can be used
    // here to select a key. Return leaves AbortKey at 0, and the copy is then applied.
    wchar_t const first = m.keys.IsEmpty() ? 0 : m.keys[0];
    if (first == 13) {
        AICloseReq(KeyReq);
        return;
    }
    if (first == 27) {
        Abandon();
        return;
    }
    // The typed key is turned into the same kind of name that Keylist holds. Names that begin with
    // "keyup" are dropped, so a release selects nothing.
    std::string const name = KeyText8(FaitKeyName(m.code, m.keys, m.qualifiers));
    if (name.empty() || strncasecmp(name.c_str(), "keyup", 5) == 0)
        return;
    for (int i = 0; i < NumKey; ++i) {
        if (strcasecmp(Keylist[std::size_t(i)].key, name.c_str()) != 0)
            continue;
        KeySelected = i;
        // Scrolls no further than needed. From position 0, key 40 gives 40 - 37 = 3, which puts it
        // in the last row; a key above the view becomes the first row.
        if (i < PosKeySlider)
            PosKeySlider = i;
        else if (i >= PosKeySlider + kRows)
            PosKeySlider = i - (kRows - 1);
        SetSlider(kKeySlider, NumKey, PosKeySlider);
        TraceKeyGalery(PosKeySlider);
        return;
    }
}

// The icon is set on the gadget after it was added, found again by its id; if it is not found, the
// arrow stays without one.
void AddArrow(HReq* req, int id, int x, int y, MenuImage* icon)
{
    AIAddDragButton(req, id, x, y, 16, 16, "");
    AISetRepeatMode(req, id, 1);
    if (HMenu* g = ChercheBoutonReq(req, id))
        g->icon = icon;
}

// The sliders are added with zero ranges; OpenKeyPanel must call SetSlider afterwards to give them
// their real ones.
void AddGadgets(HReq* req)
{
    AIAddInvertButton(req, kKeyList, 9, 5, 472, kImageH, "");
    AISetButtonInfo(req, kKeyList, GetLocalString(19917));
    AIAddSlider(req, kKeySlider, 483, 5, 16, 541, 0, 0, 0, 0, 0, 0, 2);
    AddArrow(req, kKeyUp, 483, 547, &ImageHaut);
    AddArrow(req, kKeyDown, 483, 563, &ImageBas);
    AIAddInvertButton(req, kFoncList, 505, 5, 378, kImageH, "");
    AISetButtonInfo(req, kFoncList, GetLocalString(19918));
    AIAddSlider(req, kFoncSlider, 885, 5, 16, 541, 0, 0, 0, 0, 0, 0, 2);
    AddArrow(req, kFoncUp, 885, 547, &ImageHaut);
    AddArrow(req, kFoncDown, 885, 563, &ImageBas);
    // The wheel over a list or its arrows scrolls it; it selects nothing.
    for (int id : {kKeyList, kKeyUp, kKeyDown})
        AISetWheelSlider(req, id, kKeySlider);
    for (int id : {kFoncList, kFoncUp, kFoncDown})
        AISetWheelSlider(req, id, kFoncSlider);
    AIAddTextButton(req, kDescription, 9, 585, 892, "");
    AILockTextButton(req, kDescription, 1);
    AISetButtonInfo(req, kDescription, GetLocalString(19916));
    AIAddPopupButton(req, kMenu, 907, 5, 80, 16, GetLocalString(19907));
    AISetButtonInfo(req, kMenu, GetLocalString(19914));
    AIAddActionButton(req, kAssign, 907, 25, 80, 16, GetLocalString(19901));
    AISetButtonInfo(req, kAssign, GetLocalString(19912));
    AIAddActionButton(req, kUnassign, 907, 45, 80, 16, GetLocalString(19902));
    AISetButtonInfo(req, kUnassign, GetLocalString(19913));
    AIAddHSeparator(req, kSeparator, 0, 607, 994, "");
    AIAddActionButton(req, kOk, 9, 615, 250, 16, GetLocalString(1005));
    AISetButtonInfo(req, kOk, GetLocalString(19911));
    AIAddActionButton(req, kCancel, 735, 615, 250, 16, GetLocalString(1006));
    AISetButtonInfo(req, kCancel, GetLocalString(19910));
}

} // namespace

// Lists, arrows and the menu act when the button goes down; OK, Cancel, Assign and Unassign act
// when it is released. The answer is 1 for every message, handled or not.
int KeyMessageFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        KeyReq = req;
        break;
    case kAIMsgAskClose:
        // With KeyReq cleared, IsOpen is false, so EndKeyPanel does not take a panel closed with
        // OK for one left open and cancel it.
        KeyReq = nullptr;
        break;
    case kAIMsgGadgetDown: {
        auto const& m = *static_cast<AIGadgetMsg const*>(data);
        switch (m.id) {
        case kKeyList:
            GereKeyGalery(m.y);
            break;
        case kKeyUp:
        case kKeyDown:
            Scroll(PosKeySlider, NumKey, m.id == kKeyUp ? -1 : 1, kKeySlider, true);
            break;
        case kFoncList:
            GereFoncGalery(m.y);
            break;
        case kFoncUp:
        case kFoncDown:
            Scroll(PosFoncSlider, NumFonc, m.id == kFoncUp ? -1 : 1, kFoncSlider, false);
            break;
        case kMenu:
            GereMenu();
            break;
        default:
            break;
        }
        break;
    }
    case kAIMsgGadgetUp: {
        auto const& m = *static_cast<AIGadgetMsg const*>(data);
        switch (m.id) {
        case kOk:
            AICloseReq(req);
            break;
        case kCancel:
            Abandon();
            break;
        case kAssign:
            // A release over the greyed button still has to be refused here.
            if (!GAssign)
                GereAssign();
            break;
        case kUnassign:
            if (!GUnAssign && Selected(KeySelected, NumKey)) {
                Keylist[std::size_t(KeySelected)].actions.clear();
                TraceBoth();
            }
            break;
        default:
            break;
        }
        break;
    }
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto const& m = *static_cast<AISliderMsg const*>(data);
        if (m.id == kKeySlider) {
            // The reported position is limited to a full last page and then written back to the
            // slider, so that slider and list agree.
            PosKeySlider = FirstRow(m.posY, NumKey);
            SetSlider(kKeySlider, NumKey, PosKeySlider);
            TraceKeyGalery(PosKeySlider);
        } else if (m.id == kFoncSlider) {
            PosFoncSlider = FirstRow(m.posY, NumFonc);
            SetSlider(kFoncSlider, NumFonc, PosFoncSlider);
            TraceFoncGalery(PosFoncSlider);
        }
        break;
    }
    case kAIMsgKey:
        GereKey(*static_cast<AIKeyMsg const*>(data));
        break;
    default:
        break;
    }
    return 1;
}

// Only a dot inside the last part of the path starts an extension. "dir/keys.txt" has its slash at
// 3 and its dot at 8 and gives "dir/keys.cfg". "a.b/keys" keeps its dot and gives "a.b/keys.cfg",
// and "dir/.keys" gives "dir/.keys.cfg", as a leading dot belongs to the name.
cWString ShortcutFileName(cWString const& chosen)
{
    if (nOS::nFileUtils::CompareExtension(chosen, L".cfg"))
        return chosen;
    int const slash = chosen.Search(-1, chosen.Length(), L'/');
    int const dot = chosen.Search(-1, chosen.Length(), L'.');
    cWString name = chosen;
    if (dot > slash && dot > slash + 1)
        name = cWString(chosen.Chars(), dot);
    return name + L".cfg";
}

void FreeKeyboardFileBrowser()
{
    delete KeyFileReqStruct;
    // Reset so that a later Load or Save makes a new browser instead of using the deleted one.
    KeyFileReqStruct = nullptr;
}

HReq* OpenKeyPanel()
{
    KeyFoncRec* map = KeyFonc();
    try {
        // One record more than kKeyCount is copied, so that Keylist.data() ends with the record
        // without a key, like the map itself. NumKey leaves it out.
        Keylist.assign(map, map + kKeyCount + 1);
    } catch (std::bad_alloc const&) {
        // AbortKey may still be 0 from an earlier run; the empty Keylist is what stops EndKeyPanel
        // from applying anything.
        Keylist.clear();
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    NumKey = kKeyCount;
    sPointer = MouseChange(0);

    FreeFoncName();
    FaitFoncName();
    SortFoncName();
    NumFonc = FoncNameCount();

    AbortKey = 0;
    HReq* req = AIOpenReq(kPanelW, kPanelH, 0, 0, kOpenDefaultPos, GetLocalString(19900), KeyMessageFonc);
    if (!req || !IsValidReq(req)) {
        AbortKey = 1;
        return nullptr;
    }
    // The selection starts afresh at each opening, while the scroll positions are kept from the
    // last one and fitted to the present counts, as the number of actions may have changed.
    KeySelected = FoncSelected = -1;
    AddGadgets(req);
    PosKeySlider = FirstRow(PosKeySlider, NumKey);
    PosFoncSlider = FirstRow(PosFoncSlider, NumFonc);
    SetSlider(kKeySlider, NumKey, PosKeySlider);
    SetSlider(kFoncSlider, NumFonc, PosFoncSlider);
    // Without its lists the panel closes at once, cancelled.
    if (!TraceBoth())
        return nullptr;
    return req;
}

// Can be called after a failed opening too: each step tests whether there is something to close,
// apply or restore.
void EndKeyPanel()
{
    // A panel nobody closed (no person answers, or the program quits) is cancelled.
    if (IsOpen()) {
        AbortKey = 1;
        AICloseReq(KeyReq);
    }
    if (!AbortKey && !Keylist.empty()) {
        KeyFoncRec* map = KeyFonc();
        // Matches the records by key name rather than by index, and copies only the actions. A
        // name that is not found in the map is passed over.
        for (KeyFoncRec const& k : Keylist)
            if (KeyFoncRec* target = FindKeyFonc(map, k.key))
                target->actions = k.actions;
        RetraceAllShortcutButton();
    }
    KeyReq = nullptr;
    Keylist.clear();
    if (sPointer >= 0)
        MouseChange(sPointer);
    sPointer = -1;
}

void ShowKeyList()
{
    if (HReq* req = OpenKeyPanel())
        AILockReq(req);
    EndKeyPanel();
}
