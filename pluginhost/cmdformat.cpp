/*
 * Turns numbers and pixels into reply text in a stack buffer and hands it to replyRexxCmd, with
 * result 0 for an answer and -1 for a failure. Real numbers all pass through one formatter that
 * holds the C locale for the length of the print, so the decimal separator is a point whatever the
 * user's locale.
 */
#include "pluginhost/cmdformat.h"

#include "core/pixel.h"
#include "pluginhost/rexxmsg.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

locale_t CLocale()
{
    // Made on the first call and kept for the whole run, so callers must not free it.
    static locale_t const c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

void Format(char* text, int size, char const* format, double value)
{
    // uselocale affects the calling thread alone; the previous locale has to be put back, or later
    // prints of this thread would change.
    locale_t const previous = uselocale(CLocale());
    std::snprintf(text, std::size_t(size), format, value);
    uselocale(previous);
}

} // namespace

void ReplyInt(RexxMsg* msg, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    replyRexxCmd(msg, 0, text);
}

void FormatReal(char* text, int size, double value)
{
    Format(text, size, "%f", value);
}

void FormatShortReal(char* text, int size, double value)
{
    Format(text, size, "%g", value);
}

void ReplyReal(RexxMsg* msg, double value)
{
    // The largest double takes 309 digits before the point, so sign, point, six decimals and the
    // end zero still fit.
    char text[400];
    FormatReal(text, sizeof text, value);
    replyRexxCmd(msg, 0, text);
}

void ReplyNone(RexxMsg* msg)
{
    replyRexxCmd(msg, 0, nullptr);
}

void ReplyFail(RexxMsg* msg)
{
    replyRexxCmd(msg, -1, nullptr);
}

void ReplyPixel(RexxMsg* msg, unsigned int pixel)
{
    int const a = int(nPixel::Alpha(pixel));
    int r = int(nPixel::Red(pixel)), g = int(nPixel::Green(pixel)), b = int(nPixel::Blue(pixel));
    // Alpha 0 would divide by zero below; such a pixel has no colour to recover.
    if (a == 0) {
        r = g = b = 0;
    } else if (a < 255) {
        // Whole-number division cuts the fraction: red 64 at alpha 128 gives 16320 / 128 = 127.
        r = r * 255 / a;
        g = g * 255 / a;
        b = b * 255 / a;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%d %d %d %d", r, g, b, a);
    replyRexxCmd(msg, 0, text);
}
