#include "requester/textfieldinput.h"

#include "core/wstring.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

void GereTextMenu(HReq*, HMenu*, IntuiMessage*)
{
}

int GereMenuKeyString(const cWString& keys, HMenu* g, HReq* req, int code, int qualifiers)
{
    if (!g || !g->text || keys.IsEmpty())
        return 0;
    if (g->text->keyHook && g->text->keyHook(keys, g, req, code, qualifiers))
        return 0;
    switch (keys.Chars()[0]) {
    case 13:
        return 1;
    case 9:
        return 2;
    case 27:
        return -1;
    default:
        return 0;
    }
}

int PopupBoiteText(HReq*, HMenu*)
{
    return 0;
}

void CallValideString(HReq* req, HMenu* field)
{
    HMenuText* t = field ? field->text : nullptr;
    if (!t)
        return;
    if (t->validator) {
        int before = t->text.Length();
        t->validator(field, req);
        int after = t->text.Length();
        if (after < before && t->cursor >= 0) {
            t->cursor -= before - after;
            if (t->cursor < 0)
                t->cursor = 0;
            if (t->cursor > after + 1)
                t->cursor = after + 1;
        }
    }
    if (req)
        TraceReqHMenuScreen(field, req);
}

int CrementeMenuInt(HReq* req, HMenu* field, int big, int down)
{
    HMenuText* t = field ? field->text : nullptr;
    if (!t || (t->options & kTextReadOnly) || t->text.IsEmpty())
        return 0;
    std::wstring whole(t->text.Chars(), size_t(t->text.Length()));
    size_t cut = whole.size();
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
    std::string narrow(number.begin(), number.end());
    std::string out;
    if (decimals == 0) {
        // A number too large to step is left as it is.
        errno = 0;
        long long value = std::strtoll(narrow.c_str(), nullptr, 10);
        long long const step = big ? 10 : 1;
        if (errno == ERANGE || (!down && value > LLONG_MAX - step) || (down && value < LLONG_MIN + step))
            return 0;
        value += down ? -step : step;
        out = std::to_string(value);
    } else {
        double value = std::strtod(narrow.c_str(), nullptr);
        double step = std::pow(10.0, big ? 1 - decimals : -decimals);
        value += down ? -step : step;
        if (!std::isfinite(value))
            return 0;
        // Sized to the result: the decimals come from the typed text.
        int const n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
        if (n <= 0)
            return 0;
        out.resize(std::size_t(n) + 1);
        std::snprintf(out.data(), out.size(), "%.*f", decimals, value);
        out.resize(std::size_t(n));
    }
    cWString text(out.c_str(), cWString::eDefault);
    int length = text.Length();
    text += cWString(rest.c_str(), int(rest.size()));
    t->text = text;
    t->cursor = length;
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
