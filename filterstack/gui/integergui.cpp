/*
 * Runs an integer field with its mini slider and converts values to and from plain numbers or
 * spreadsheet letters. The shared AIMsg holds the message flow and leaves Format, Parse, Filter
 * and DragValue to the two concrete classes. A slider press loads the drag value, steps add to it
 * and the release writes it; typed text passes through Filter while it is edited and through Parse
 * when the field is done.
 */
#include "filterstack/gui/integergui.h"

#include "core/printf.h"
#include "requester/aimessage.h"
#include "requester/textfilters.h"

#include <climits>

namespace nFilterStack {

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The letter's index 0 to 25 in either case, -1 for another character.
int LetterIndex(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return int(c - L'A');
    if (c >= L'a' && c <= L'z')
        return int(c - L'a');
    return -1;
}

// An empty text and a lone minus sign count as numbers too, so Filter leaves them alone while the
// user is still typing.
bool IsNumberText(cWString const& text)
{
    for (int i = 0; i < text.Length(); ++i)
        if (!IsDigit(text[i]) && text[i] != L'-')
            return false;
    return true;
}

// a + d held to the int range.
int AddSteps(int a, int d)
{
    long long const sum = static_cast<long long>(a) + d;
    return int(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

} // namespace

int cParameterIntegerFieldGUI::AIMsg(HReq* req, int msg, void* data)
{
    // The reference leads to a static of the concrete class, so the sum survives from one message
    // to the next.
    int& drag = DragValue();
    if (msg == kAIMsgValidateText && IsGadget(mField, data)) {
        Filter(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (IsGadget(mSlider, data)) {
        if (msg == kAIMsgGadgetDown) {
            drag = mTyped->Value();
            return 1;
        }
        // A release carries no step to add; it repeats the last drag value and then makes the
        // final write.
        if (msg == kAIMsgMiniSlider || msg == kAIMsgGadgetUp) {
            if (msg == kAIMsgMiniSlider)
                drag = AddSteps(drag, static_cast<AIGadgetMsg*>(data)->step);
            mTyped->AdjustValue(drag);
            ShowText(Format(drag));
            if (msg == kAIMsgGadgetUp)
                mTyped->ValueGUI(drag);
            return 1;
        }
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mField, data)) {
        int const n = Parse(AIGetTextButton(mReq, mField));
        ShowText(Format(n));
        mTyped->ValueGUI(n);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

cWString cParameterIntegerDefaultGUI::Format(int value) const
{
    return cPrintf(L"%d", value);
}

void cParameterIntegerDefaultGUI::Filter(cWString& text) const
{
    AITextFilterInteger(text);
}

int& cParameterIntegerDefaultGUI::DragValue() const
{
    static int sValue = 0;
    return sValue;
}

int& cParameterIntegerSpreadSheetLettersGUI::DragValue() const
{
    static int sValue = 0;
    return sValue;
}

// Mixed text loses its other characters: A1b becomes Ab.
void cParameterIntegerSpreadSheetLettersGUI::Filter(cWString& text) const
{
    if (IsNumberText(text))
        return;
    cWString letters;
    for (int i = 0; i < text.Length(); ++i)
        if (LetterIndex(text[i]) >= 0)
            letters += text[i];
    text = letters;
}

cWString cParameterIntegerSpreadSheetLettersGUI::SpreadSheetLettersToWString(int value)
{
    static wchar_t const kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    cWString text(value < 0 ? L"-" : L"");
    // Widened before the sign is dropped, because the negative of INT_MIN does not fit in an int.
    long long const a = value < 0 ? -static_cast<long long>(value) : value;
    if (a <= 25) {
        text += kLetters[a];
    } else if (a <= 701) {
        // Two-letter names begin at 26, so that offset is removed first: 27 leaves 1, giving AB.
        long long const r = a - 26;
        text += kLetters[r / 26];
        text += kLetters[r % 26];
    } else if (a <= 18251) {
        // Three-letter names begin at 702, which is 26 + 676. The value 1378 leaves 676, whose
        // digits in base 26 are 1, 0, 0, giving BAA.
        long long const r = a - 702;
        text += kLetters[r / 676];
        text += kLetters[r / 26 % 26];
        text += kLetters[r % 26];
    } else {
        text += L"@**OVERFLOW**";
    }
    return text;
}

int cParameterIntegerSpreadSheetLettersGUI::SpreadSheetLettersFromWString(cWString const& text)
{
    // Empty text also leaves here, so the first character read below exists.
    if (IsNumberText(text))
        return text.ToInt();
    int sign = 1;
    int from = 0;
    if (text[0] == L'-') {
        sign = -1;
        from = 1;
    }
    int const n = text.Length() - from;
    int index[3];
    if (n < 1 || n > 3)
        return 0;
    for (int i = 0; i < n; ++i)
        if ((index[i] = LetterIndex(text[from + i])) < 0)
            return 0;
    // Adds back the offsets that the formatting removes: -ab has the indices 0 and 1, so 26 + 0 +
    // 1 = 27 becomes -27.
    int value = index[0];
    if (n == 2)
        value = 26 + 26 * index[0] + index[1];
    else if (n == 3)
        value = 702 + 676 * index[0] + 26 * index[1] + index[2];
    return value * sign;
}

} // namespace nFilterStack
