/*
 * Runs the integer, real and angle requesters through one modal panel and one message handler. Run
 * fills sgNumber, opens the panel and waits; the handler edits the field's text and, on
 * acceptance, leaves the result in sgNumber for the public functions to copy out. While the panel
 * is open the text in the field is the current value: the slider, the compass and OK all start by
 * reading it back.
 */
#include "requester/numberrequest.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/textfieldopen.h"
#include "requester/textfilters.h"
#include "requester/toolkithooks.h"
#include "requester/valuerequestparts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

enum : int { kField = 105, kSlider = 106, kSeparator = 130, kOk = 110, kCancel = 120 };

// The state of the running requester. There is one set for all, so a second number requester must
// not start before the first has returned and its value has been copied.
struct cNumberRequest {
    HReq* req = nullptr;
    int outcome = -1;
    bool real = false;
    bool angle = false;
    double value = 0;
    double minimum = 0, maximum = 0;
} sgNumber;

// An infinite value goes to the limit on its side and a NaN to the minimum, so the result is
// finite as long as the limits are.
double Clamp(double v)
{
    if (!std::isfinite(v))
        v = v > 0 ? sgNumber.maximum : sgNumber.minimum;
    return std::max(sgNumber.minimum, std::min(v, sgNumber.maximum));
}

// The value as the field shows it: "%d" or "%.2f", in the C locale.
cWString Text(double v)
{
    char text[64];
    // One byte is held back for the terminator. A number too long for the buffer gives an empty
    // text rather than a cut one.
    std::to_chars_result r = sgNumber.real ? std::to_chars(text, text + sizeof text - 1, v, std::chars_format::fixed, 2)
                                           : std::to_chars(text, text + sizeof text - 1, int(v));
    *(r.ec == std::errc() ? r.ptr : text) = 0;
    return cWString(text, cWString::eDefault);
}

// The field's number, clamped.
double Read(HReq* req)
{
    // Whatever the field holds, the answer lies within the limits; the text itself is left as it
    // is until Show rewrites it.
    cWString const text = AIGetTextButton(req, kField);
    return Clamp(sgNumber.real ? text.ToDouble() : double(text.ToInt()));
}

void Show(HReq* req, double v)
{
    AISetTextButton(req, kField, Text(v));
}

void Accept(HReq* req)
{
    sgNumber.value = Read(req);
    sgNumber.outcome = 1;
    AICloseReq(req);
}

void Cancel(HReq* req)
{
    sgNumber.outcome = -1;
    AICloseReq(req);
}

int Message(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        sgNumber.req = req;
        break;
    case kAIMsgAskClose:
        sgNumber.req = nullptr;
        break;
    // The filter matches the kind of number asked for and works on the message's text in place.
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m->id == kField) {
            if (sgNumber.real)
                AITextFilterReel(m->text);
            else
                AITextFilterInteger(m->text);
        }
        break;
    }
    case kAIMsgGadgetDown: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        // The dial opens at the typed value, even when the field has not been tidied up yet.
        if (m->id == kSlider && sgNumber.angle)
            nToolkit::CompassOpen(req, kSlider, Read(req));
        break;
    }
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m->id == kOk) {
            Accept(req);
        } else if (m->id == kCancel) {
            Cancel(req);
        } else if (m->id == kField) {
            // Leaving the field writes back the number as understood: with a maximum of 100, a
            // typed 250 becomes 100.
            Show(req, Read(req));
            if (m->buttons == 4)
                Accept(req);
        } else if (m->id == kSlider && sgNumber.angle) {
            nToolkit::CompassClose();
        }
        break;
    }
    case kAIMsgMiniSlider: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m->id == kSlider) {
            // The step is added to the text's value and clamped again: at 9.50 with a maximum of
            // 10, a step of 1 stops at 10.00. Because the sum passes through the field, a real
            // value is rounded to two decimals at each step.
            double const v = Clamp(Read(req) + m->step);
            Show(req, v);
            if (sgNumber.angle)
                nToolkit::CompassUpdate(v);
        }
        break;
    }
    case kAIMsgKey: {
        auto* m = static_cast<AIKeyMsg*>(data);
        // An empty key text counts as 0 and matches neither Return (13) nor Escape (27).
        wchar_t const first = m->keys.IsEmpty() ? 0 : m->keys[0];
        if (first == 13)
            Accept(req);
        else if (first == 27)
            Cancel(req);
        break;
    }
    default:
        break;
    }
    return 1;
}

// 1 accepted (value in sgNumber.value), -1 cancelled.
int Run(char const* title, double value, double minimum, double maximum, bool real, bool angle)
{
    char const* shown = title ? title : GetLocalString(22810);
    int width = std::max(88, ValueOkWidth() + ValueCancelWidth() + 29);
    // The panel is at least 100 wide and grows with its buttons or title: a title 120 wide needs
    // 170.
    width = std::max({width, ValueTitleWidth(shown) + 50, 100});
    // Everything is set before the panel opens, because the message handler and Show depend on the
    // limits and on the real and angle flags.
    sgNumber = cNumberRequest{};
    sgNumber.real = real;
    sgNumber.angle = angle;
    sgNumber.minimum = minimum;
    sgNumber.maximum = maximum;
    sgNumber.value = value;
    HReq* req = OpenValueReq(width, 58, shown, real ? AIRequestDoubleMsg : AIRequestIntMsg);
    if (!req)
        return -1;
    AIAddTextButton(req, kField, 9, 5, width - 41, "");
    AIAddMiniSlider(req, kSlider, width - 28, 5, "");
    if (angle)
        AISetTextButtonUnit(req, kField, cWString(GetLocalString(1051), cWString::eDefault));
    // The starting value is shown unclamped; 20 with a maximum of 10 appears as 20, but accepting
    // it gives 10.
    Show(req, value);
    AddValueButtons(req, width, kSeparator, kOk, kCancel);
    AIActivateTextButton(req, kField);
    RunValueReq(req);
    // Takes the dial away if the panel was closed while the slider was still held.
    if (angle)
        nToolkit::CompassClose();
    // The outcome starts as -1 and only Accept sets it to 1, so a panel closed in another way
    // counts as cancelled.
    return sgNumber.outcome == 1 ? 1 : -1;
}

} // namespace

// Both message functions share one handler; the real flag in sgNumber, not the function installed,
// decides how the text is treated.
int AIRequestIntMsg(HReq* req, int message, void* data)
{
    return Message(req, message, data);
}

int AIRequestDoubleMsg(HReq* req, int message, void* data)
{
    return Message(req, message, data);
}

int HIntRequest(char const* title, int* value, int minimum, int maximum)
{
    if (!value)
        return -1;
    if (Run(title, *value, minimum, maximum, false, false) != 1)
        return -1;
    *value = int(sgNumber.value);
    return 0;
}

int OpenRequestDoublePanel(char const* title, double* value, double minimum, double maximum, int angle)
{
    if (!value)
        return -1;
    if (Run(title, *value, minimum, maximum, true, angle != 0) != 1)
        return -1;
    *value = sgNumber.value;
    return 1;
}

int HDoubleRequest(char const* title, double* value, double minimum, double maximum)
{
    // Turns the panel's 1 for accepted into 0, the convention of the integer requester.
    return OpenRequestDoublePanel(title, value, minimum, maximum, 0) == 1 ? 0 : -1;
}

int HAngleRequest(char const* title, double* value, double minimum, double maximum)
{
    return OpenRequestDoublePanel(title, value, minimum, maximum, 1) == 1 ? 0 : -1;
}
