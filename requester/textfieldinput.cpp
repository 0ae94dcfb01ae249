/*
 * Turns key presses, clipboard text and popup choices into edits of a text field. Key messages and
 * the popup both end in GereMenuKeyString, which works through a string of characters, calls
 * itself for cut and paste, and then has CallValideString run the field's validator and redraw.
 * The selection lies between the shared anchor TextSelectionStart and the field's cursor, and
 * TextSavedString holds the text that undo and Escape bring back. Hooks, validators and the popup
 * may remove the gadget, so it is looked up again through a cGadgetRef after them. The stepping
 * functions at the end change a typed number and use the same validation.
 */
#include "requester/textfieldinput.h"

#include "core/textnumber.h"
#include "project/himage.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/clipboard.h"
#include "platform/intuimessage.h"
#include "platform/services.h"
#include "platform/textdrawing.h"
#include "requester/aiguicolor.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetref.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/textfieldclose.h"
#include "requester/textfieldopen.h"
#include "requester/textselection.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Control characters, which double as editing commands inside a key string: the popup and the cut
// command send them just as the keyboard does.
enum : wchar_t {
    kKeySelectAll = 1,
    kKeyCopy = 3,
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyPaste = 22,
    kKeyCut = 24,
    kKeyUndo = 26,
    kKeyEscape = 27,
    kKeyDelete = 127,
};

// Arrow keys are told by their key code, not by a character.
constexpr int kCodeLeft = 123;
constexpr int kCodeRight = 124;
constexpr int kQualShiftOrControl = kQualShift | kQualControl;

// An anchor of -1 means no selection, and an anchor equal to the cursor is an empty one.
bool HasSelection(const HMenuText* t)
{
    return TextSelectionStart >= 0 && TextSelectionStart != t->cursor;
}

// Deletes the selection (the cursor goes to its start); true when characters
// went. The anchor is cleared in any case.
bool DeleteSelection(HMenuText* t)
{
    if (TextSelectionStart < 0)
        return false;
    int const length = t->text.Length();
    // The anchor and the cursor may lie outside a text that has changed since they were set, so
    // both are brought back into it first.
    int const a = std::clamp(TextSelectionStart, 0, length);
    int const c = std::clamp(int(t->cursor), 0, length);
    TextSelectionStart = -1;
    if (a == c)
        return false;
    int const lo = std::min(a, c), hi = std::max(a, c);
    t->text.Del(lo, hi - lo);
    t->cursor = lo;
    return true;
}

// Exchanges the text with the saved one, so a second undo brings back what the first took away.
void Swap(HMenuText* t)
{
    cWString const was = t->text;
    t->text = TextSavedString;
    TextSavedString = was;
    t->cursor = t->text.Length();
}

// Needs a cursor within 0..length. With "abd" and the cursor at 2, 'c' gives "abcd" and the cursor
// 3.
void Insert(HMenuText* t, wchar_t c)
{
    cWString const tail(t->text.Chars() + t->cursor, t->text.Length() - t->cursor);
    cWString text(t->text.Chars(), t->cursor);
    text += c;
    text += tail;
    t->text = text;
    ++t->cursor;
}

void MoveCaret(HMenuText* t, int step, int qualifiers)
{
    // Shift anchors the selection at the old cursor before the move and keeps an anchor that
    // already spans characters. Without Shift the selection is dropped.
    if (qualifiers & kQualShift) {
        if (!HasSelection(t))
            TextSelectionStart = t->cursor;
    } else {
        TextSelectionStart = -1;
    }
    int const length = t->text.Length();
    t->cursor = std::clamp(int(t->cursor), 0, length);
    if (step < 0 && t->cursor > 0)
        --t->cursor;
    else if (step > 0 && t->cursor < length)
        ++t->cursor;
}

// The scroll after a validator shortened the text: the caret stays in view.
void Rescroll(HMenu* g, HMenuText* t)
{
    t->firstVisible = std::min(t->firstVisible, t->cursor);
    int const room = (g->right - g->left) - 2 * t->leftMargin;
    if (StringLength(t->text) <= room) {
        t->firstVisible = 0;
    } else {
        // Scrolls one character at a time until the stretch from the first visible one to the
        // caret fits the field. A field without room for a pixel is left out.
        while (room >= 1 && t->firstVisible < t->cursor &&
               TextLength(t->text.Chars() + t->firstVisible, t->cursor - t->firstVisible) > room)
            ++t->firstVisible;
    }
    t->firstVisible = std::max(t->firstVisible, 0);
}

} // namespace

// Runs the validator, corrects caret and scroll, and redraws. Callers must go on with the returned
// field: it is null when the validator made the gadget or its text go away.
HMenu* CallValideString(HReq* req, HMenu* field)
{
    if (!field || !field->text)
        return field;
    cGadgetRef ref(req, field);
    int result = 0;
    if (field->text->validator) {
        int const before = field->text->text.Length();
        int const caret = field->text->cursor;
        result = field->text->validator(field, req);
        if (!(field = ref.Get()) || !field->text)
            return nullptr;
        HMenuText* t = field->text;
        int const after = t->text.Length();
        // A caret the validator left where it was (or only brought back into
        // the shorter text) follows the characters removed before it.
        if (after < before && caret >= 0 && t->cursor == std::min(caret, after)) {
            // With "12a4" and the caret at 3, a validator that drops the 'a' leaves "124" and the
            // caret at 3; it moves to 3 - (4 - 3) = 2, again just before the '4'.
            t->cursor = std::clamp(caret - (before - after), 0, after);
            Rescroll(field, t);
        }
    }
    HMenuText* t = field->text;
    // On this answer the text from the caret to the end becomes the selection of the active field,
    // so the next typed character replaces it.
    if (result == 42 && HImage.activeMenu == field)
        TextSelectionStart = t->text.Length();
    if (t->cursor > t->text.Length())
        t->cursor = t->text.Length();
    if (req)
        TraceReqHMenuScreen(field, req);
    return field;
}

// Answers 0 while the field stays open, -1 for Escape, 1 for Return and 2 for Tab. The last three
// end the string at once: characters after them are dropped and the validator is not called here.
int GereMenuKeyString(const cWString& keys, HMenu* g, HReq* req, int code, int qualifiers)
{
    if (!g || !g->text)
        return 0;
    g->text->openedAt = fCurrentTime();
    cGadgetRef ref(req, g);
    if (g->text->keyHook) {
        // A hook that answers nonzero has used up the key; otherwise the normal handling goes on,
        // provided the gadget still exists.
        if (g->text->keyHook(keys, g, req, code, qualifiers))
            return 0;
        if (!(g = ref.Get()) || !g->text)
            return 0;
    }
    if (code == kCodeLeft || code == kCodeRight) {
        MoveCaret(g->text, code == kCodeLeft ? -1 : 1, qualifiers);
        CallValideString(req, g);
        return 0;
    }
    // Ctrl as on every Linux desktop, Super as the Command key it stands for.
    bool const command = (qualifiers & (kQualCommand | kQualControl)) != 0;
    // The keys may be a part of the string handed in (a paste): copied first.
    cWString const chars = keys;
    for (int i = 0; i < chars.Length(); ++i) {
        HMenuText* t = g->text;
        wchar_t const c = chars[i];
        // The insertions and deletions below count on a cursor inside the text, and a nested
        // call's validator may have moved it or shortened the text.
        t->cursor = std::clamp(int(t->cursor), 0, t->text.Length());
        if (c == kKeyUndo || (c == L'z' && command)) {
            Swap(t);
            continue;
        }
        if (c == kKeyCut || (c == L'x' && command)) {
            if (HasSelection(t)) {
                // Cut is a copy followed by a delete. The qualifiers are passed as 0, since Shift
                // or Control would make Delete clear everything up to the end of the text.
                wchar_t const copyDelete[] = {kKeyCopy, kKeyDelete, 0};
                if (int r = GereMenuKeyString(cWString(copyDelete), g, req, 0, 0)) {
                    if (req && (g = ref.Get()))
                        TraceReqHMenuScreen(g, req);
                    return r;
                }
                if (!(g = ref.Get()) || !g->text)
                    return 0;
            }
            continue;
        }
        if (c == kKeyCopy || (c == L'c' && command)) {
            if (HasSelection(t)) {
                int const a = std::clamp(TextSelectionStart, 0, t->text.Length());
                int const lo = std::min(a, int(t->cursor)), hi = std::max(a, int(t->cursor));
                SetClipboardText(cWString(t->text.Chars() + lo, hi - lo));
            }
            continue;
        }
        if (c == kKeyEscape) {
            Swap(t);
            return -1;
        }
        if (c == kKeySelectAll || (c == L'a' && command)) {
            TextSelectionStart = 0;
            t->cursor = t->text.Length();
            continue;
        }
        if (c == kKeyReturn)
            return 1;
        if (c == kKeyTab)
            return 2;

        // A cut on a read-only field arrives here through its nested Delete: the selection has
        // been copied, and the text stays as it is.
        if (t->options & kTextReadOnly) {
            VLBeep();
            continue;
        }
        // Done before the paste so that the pasted text replaces the selection. The result keeps
        // Backspace and Delete from taking one more character: "hello" with anchor 1 and cursor 3
        // becomes "hlo", not "lo".
        bool const deleted = DeleteSelection(t);
        if (c == kKeyPaste || (c == L'v' && command)) {
            cWString pasted = GetClipboardText();
            // A paste character inside the clipboard text would make the nested call paste the
            // same text again, without end, so the text stops before it.
            int const stop = pasted.Search(0, pasted.Length(), wchar_t(kKeyPaste));
            if (stop >= 0)
                pasted = cWString(pasted.Chars(), stop);
            if (!pasted.IsEmpty()) {
                if (int r = GereMenuKeyString(pasted, g, req, 0, 0)) {
                    if (req && (g = ref.Get()))
                        TraceReqHMenuScreen(g, req);
                    return r;
                }
                if (!(g = ref.Get()) || !g->text)
                    return 0;
            }
            continue;
        }
        if (c == kKeyBackspace) {
            if (!deleted && t->cursor > 0) {
                if (qualifiers & kQualShiftOrControl) {
                    t->text.Del(0, t->cursor);
                    t->cursor = 0;
                } else {
                    t->text.Del(t->cursor - 1, 1);
                    --t->cursor;
                }
            }
            continue;
        }
        if (c == kKeyDelete) {
            if (!deleted && t->cursor < t->text.Length()) {
                if (qualifiers & kQualShiftOrControl)
                    t->text.Del(t->cursor, t->text.Length() - t->cursor);
                else
                    t->text.Del(t->cursor, 1);
            }
            continue;
        }
        Insert(t, c);
    }
    // Validation comes once after the whole string, so a validator sees the finished text and not
    // each character on its way in.
    CallValideString(req, g);
    return 0;
}

void GereTextMenu(HReq* req, HMenu* g, IntuiMessage* message)
{
    if (!req || !g || !message)
        return;
    cGadgetRef ref(req, g);
    int const qualifiers = int(message->Qualifier);
    int const r = GereMenuKeyString(DeadKeyConvert(message), g, req, int(message->Code), qualifiers);
    if (r == 0)
        return;
    // The keys may have removed the gadget even when they ask for closing.
    if (!(g = ref.Get()))
        return;
    if (r == -1) {
        CloseTMenu(g, req, 11);
        return;
    }
    // Return ends the typing: the keys go back to the window's shortcuts, as
    // in a panel's own loop. Tab moves on to the next field.
    if (r == 1) {
        CloseTMenu(g, req, 4);
        return;
    }
    bool const back = qualifiers & kQualShift;
    CloseTMenu(g, req, back ? 8 : 5);
    // The gadget function called by the closing may have opened another field or removed this one;
    // Tab then moves nowhere.
    if (HImage.activeMenu || !(g = ref.Get()))
        return;
    if (HMenu* next = back ? FindPrevTextMenu(req, g) : FindNextTextMenu(req, g))
        OpenTMenu(next, req);
}

// Offers the editing commands as a popup and feeds the chosen line's keys to GereMenuKeyString,
// whose answer it returns. A pasted Return, for example, makes it answer 1.
int PopupBoiteText(HReq* req, HMenu* g)
{
    if (!g || !g->text)
        return 0;
    struct Line {
        int text;               // localised text, 0 for a separator
        // Three keys at most: the fourth place keeps the zero that ends the string.
        wchar_t keys[4];
        int qualifiers;
    };
    // The line with three keys empties the field. With "ell" selected in "hello", the first
    // Backspace removes the selection and leaves "ho", the second, with its qualifiers, deletes
    // back to the start, and Delete removes the remaining "o".
    static Line const kLines[] = {
        {7410, {kKeyUndo}, 0},
        {0, {}, 0},
        {7411, {kKeyCut}, 0},
        {7412, {kKeyCopy}, 0},
        {7413, {kKeyPaste}, 0},
        {7414, {kKeyBackspace, kKeyBackspace, kKeyDelete}, kQualShiftOrControl},
        {0, {}, 0},
        {7415, {kKeySelectAll}, 0},
    };
    constexpr int kCount = int(sizeof kLines / sizeof kLines[0]);
    HMenuText const* t = g->text;
    bool const readOnly = (t->options & kTextReadOnly) != 0;
    bool const selection = HasSelection(t);
    bool const changed = ICompare(t->text, TextSavedString) != 0;
    // Runs parallel to kLines, separators included; a line added or moved there needs the same
    // change here.
    bool enabled[kCount] = {!readOnly && changed, false, !readOnly && selection, selection,
                            !readOnly,           !readOnly && selection, false, true};

    // Owns the characters that the popup lines point to, so it has to outlive the PopUp call.
    std::string texts[kCount];
    Pop lines[kCount + 1] = {};
    Pixel const colour = AIGUIColor()->mGadgetTextOutside;
    for (int i = 0; i < kCount; ++i) {
        texts[i] = kLines[i].text ? GetLocalString(kLines[i].text) : "";
        lines[i].text = texts[i].data();
        lines[i].colour = colour;
        lines[i].id = kLines[i].text == 0 ? kPopSeparatorId : (enabled[i] ? i : -1);
        if (kLines[i].text && !enabled[i])
            lines[i].flags = kPopDisabled;
    }
    cGadgetRef ref(req, g);
    Pop* chosen = PopUp(lines, 0);
    if (!chosen || chosen->id < 0)
        return 0;
    if (!(g = ref.Get()))
        return 0;
    // The popup lines stand in the same order as kLines, so the position of the chosen one finds
    // its keys.
    Line const& line = kLines[chosen - lines];
    return GereMenuKeyString(cWString(line.keys), g, req, 0, line.qualifiers);
}

// Steps the number in front of the caret up or down, by one unit of its last decimal or by ten
// with big. Answers 0 and leaves the text alone when that part is not a plain number or the result
// would be out of range.
int CrementeMenuInt(HReq* req, HMenu* field, int big, int down)
{
    HMenuText* t = field ? field->text : nullptr;
    if (!t || (t->options & kTextReadOnly) || t->text.IsEmpty())
        return 0;
    std::wstring whole(t->text.Chars(), size_t(t->text.Length()));
    size_t cut = whole.size();
    // A caret inside the text splits it: "12px" with the caret at 2 steps "12" and keeps "px". At
    // the start, at the end or with no caret, the whole text has to be a number.
    if (t->cursor >= 1 && size_t(t->cursor) < whole.size())
        cut = size_t(t->cursor);
    std::wstring number = whole.substr(0, cut);
    std::wstring rest = whole.substr(cut);
    if (number.empty())
        return 0;

    size_t i = 0;
    if (i < number.size() && (number[i] == L'-' || number[i] == L'+'))
        ++i;
    int points = 0, decimals = 0;
    for (; i < number.size(); ++i) {
        wchar_t c = number[i];
        if (c == L'.') {
            if (++points > 1)
                return 0;
        } else if (c >= L'0' && c <= L'9') {
            if (points)
                ++decimals;
        } else {
            return 0;
        }
    }
    // Only a sign, digits and a point get this far, so narrowing the characters loses nothing.
    std::string narrow(number.begin(), number.end());
    std::string out;
    if (decimals == 0) {
        // A number too large to step is left as it is.
        long long value = TextLong(narrow.c_str());
        long long const step = big ? 10 : 1;
        // The limits are tested before the addition, because signed overflow is undefined.
        if (value == LLONG_MAX || value == LLONG_MIN || (!down && value > LLONG_MAX - step) ||
            (down && value < LLONG_MIN + step))
            return 0;
        value += down ? -step : step;
        out = std::to_string(value);
    } else {
        double value = TextReal(narrow.c_str());
        // For "1.25", with two decimals, the step is 0.01, or 0.1 with big, giving 1.26 or 1.35
        // upwards.
        double step = std::pow(10.0, big ? 1 - decimals : -decimals);
        value += down ? -step : step;
        if (!std::isfinite(value))
            return 0;
        // Sized to the result: the decimals come from the typed text.
        int const n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
        if (n <= 0)
            return 0;
        // One place more for the closing zero that snprintf writes, cut off again afterwards.
        out.resize(std::size_t(n) + 1);
        std::snprintf(out.data(), out.size(), "%.*f", decimals, value);
        out.resize(std::size_t(n));
    }
    cWString text(out.c_str(), cWString::eDefault);
    int length = text.Length();
    text += cWString(rest.c_str(), int(rest.size()));
    t->text = text;
    // The caret follows the number's new length, so repeated steps act on the same part: "9px"
    // with the caret at 1 becomes "10px" with the caret at 2.
    t->cursor = length;
    if (HImage.activeMenu == field)
        TextSelectionStart = length;
    CallValideString(req, field);
    return 1;
}

int IncrementeMenuInt(HReq* req, HMenu* field, int big)
{
    return CrementeMenuInt(req, field, big, 0);
}

int DecrementeMenuInt(HReq* req, HMenu* field, int big)
{
    return CrementeMenuInt(req, field, big, 1);
}
