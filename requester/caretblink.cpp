/*
 * Counts whole half-seconds since openedAt to tell the caret's state and its next change.
 */
#include "requester/caretblink.h"

#include "core/clock.h"
#include "platform/waketime.h"
#include "requester/hmenu.h"

#include <cmath>

namespace {

constexpr double kCaretHalfPeriod = 0.5;

} // namespace

bool CaretShown(double openedAt, double now)
{
    // Opened at 10.0, the count at 10.7 is 1, which is odd: hidden.
    return std::fmod(std::floor((now - openedAt) / kCaretHalfPeriod), 2.0) == 0;
}

void WakeForCaret(HMenu const* field)
{
    if (!field || !field->text || field->text->cursor < 0)
        return;
    double const openedAt = field->text->openedAt;
    // Opened at 10.0, at 10.7 this gives 1 + 1 = 2, a wake-up at 11.0.
    double const turns = std::floor((nOS::CurrentTime() - openedAt) / kCaretHalfPeriod) + 1;
    WakeAt(openedAt + turns * kCaretHalfPeriod);
}
