/*
 * Turns a signed connection code into a factor for a pointer sample, a name, a button label or a
 * checked popup line, and turns a name or a popup choice back into a code. Lookups go through
 * Find, which ignores the sign; the caller then applies the inversion itself. Random is handled
 * apart, as it has no device channel and no inverted form. The popup is built from its own table,
 * kLines, so an input that should be offered there needs a row in both tables.
 */
#include "tools/penconnection.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "raster/pointdevice.h"
#include "requester/aibuttoncalls.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tools/brushes/connectionsettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <strings.h>

namespace {

struct Input {
    int code;
    int channel;   // of cPointDevice; -1 none
    int nameText;  // script name
    int popupText; // 0: not offered
    int shortText; // on the panels' 19-pixel buttons
};

// In the order names are matched when parsing.
constexpr Input kInputs[] = {
    {kTConnectPressure, cPointDevice::Pressure, 24237, 24207, 24282},
    {kTConnectSpeed, cPointDevice::Speed, 24232, 24202, 24283},
    {kTConnectTilt, cPointDevice::Tilt, 24238, 24208, 24284},
    {kTConnectTiltDirection, cPointDevice::TiltDirection, 24239, 24209, 24285},
    {kTConnectRotation, cPointDevice::Rotation, 24243, 24213, 24286},
    {kTConnectWheel, cPointDevice::Wheel, 24240, 24210, 24287},
    {kTConnectChannel14, cPointDevice::Extra1, 24241, 0, 24288},
    {kTConnectChannel15, cPointDevice::Extra2, 24242, 0, 24289},
    {kTConnectDirection, cPointDevice::Direction, 24233, 24203, 24290},
    {kTConnectRandom, -1, 24236, 24206, 24291},
    {kTConnectOrientation, cPointDevice::Orientation, 24234, 24204, 24292},
    {kTConnectFade, cPointDevice::Fade, 24235, 24205, 24293},
};

constexpr int kNoneShort = 24281;

Input const* Find(int code)
{
    // With the sign dropped, 10 and -10 find the same row. The codes 0, 16 and 100000 have no row
    // and give null, which the callers treat as no connection.
    const int a = code < 0 ? -code : code;
    for (Input const& in : kInputs)
        if (in.code == a)
            return &in;
    return nullptr;
}

char const* Text(int id)
{
    return GetLocalString(nullptr, id);
}

// The popup's lines in order; 0 text marks a separator.
struct Line {
    int text;
    int id;
};
constexpr Line kLines[] = {
    {24200, kTConnectNone},
    {0, kPopSeparatorId},
    {24201, kTConnectInvert},
    {0, kPopSeparatorId},
    {24202, kTConnectSpeed},
    {24203, kTConnectDirection},
    {24204, kTConnectOrientation},
    {24205, kTConnectFade},
    {24206, kTConnectRandom},
    {0, kPopSeparatorId},
    {24207, kTConnectPressure},
    {24208, kTConnectTilt},
    {24209, kTConnectTiltDirection},
    {24213, kTConnectRotation},
    {24210, kTConnectWheel},
    {0, kPopSeparatorId},
    {24220, kTConnectSettings},
};

} // namespace

double GetTConnectionValue(cPointDevice* device, int code)
{
    Input const* in = Find(code);
    if (!in)
        return 1.0;
    // Random has to be answered before the channel lookup, because its channel is -1 and would
    // index outside Channels. The remainder runs from 0 to 999, so both 0 and 1 can come out.
    if (in->code == kTConnectRandom)
        return (std::rand() % 1000) / 999.0;
    if (!device)
        return 1.0;
    cPointDeviceChannel const& ch = device->Channels[in->channel];
    if (!ch.Present)
        return 1.0;
    // With pressure at 0.3, code 10 gives 0.3 and code -10 gives 0.7. A missing channel has
    // already returned 1 for either sign, so an inverted setting keeps its full value on a device
    // without that input.
    return code > 0 ? ch.Value : 1.0 - ch.Value;
}

bool TConnectionSteady(int code, const cPointDevice* a, const cPointDevice* b)
{
    Input const* in = Find(code);
    if (!in)
        return true;
    if (in->code == kTConnectRandom)
        return false;
    // Without a the value is the constant 1; with a but no b the answer is the cautious false.
    if (!a || !b)
        return !a;
    // A mixed sample takes a's channel unless both hold one.
    cPointDeviceChannel const& ca = a->Channels[in->channel];
    cPointDeviceChannel const& cb = b->Channels[in->channel];
    return !(ca.Present && cb.Present) || ca.Value == cb.Value;
}

double TConnectionBound(int code, const cPointDevice* a, const cPointDevice* b)
{
    Input const* in = Find(code);
    if (!in || in->code == kTConnectRandom)
        return 1.0;
    double bound = 1.0;
    for (const cPointDevice* d : {a, b}) {
        if (!d || !d->Channels[in->channel].Present)
            continue;
        const double v = d->Channels[in->channel].Value;
        if (!std::isfinite(v))
            return std::numeric_limits<double>::infinity();
        // Both v and 1 - v are measured because the sign of code is not looked at: an input of
        // -0.5 gives a bound of 1.5.
        bound = std::max({bound, std::abs(v), std::abs(1 - v)});
    }
    // An angle mixed along the shorter arc is lifted by a turn at most.
    return cPointDevice::IsAngle(in->channel) ? bound + 1 : bound;
}

char* GetTConnectionName(int code, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return buffer;
    Input const* in = Find(code);
    if (!in)
        std::snprintf(buffer, size_t(size), "0");
    else if (code < 0 && in->code != kTConnectRandom)
        std::snprintf(buffer, size_t(size), "-%s", Text(in->nameText));
    else
        std::snprintf(buffer, size_t(size), "%s", Text(in->nameText));
    return buffer;
}

int MakeTConnection(char const* text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool inverted = false;
    if (*text == '-') {
        inverted = true;
        ++text;
    }
    for (Input const& in : kInputs) {
        char const* name = Text(in.nameText);
        // An input whose text is empty is passed over, as an empty setting would otherwise match
        // it instead of giving 0. The whole remaining text is compared, so a trailing space
        // prevents a match.
        if (!*name || strcasecmp(text, name) != 0)
            continue;
        // The minus is dropped for random, so both spellings give 8.
        if (in.code == kTConnectRandom)
            return kTConnectRandom;
        return inverted ? -in.code : in.code;
    }
    return 0;
}

int BuildTConnectionPopup(PopTool* pop, int code)
{
    const int a = code < 0 ? -code : code;
    // One past the last line means that no line matched, as with codes 14 and 15, which the popup
    // does not list. A found index counts the separators too: pressure gives 10.
    int initial = int(std::size(kLines));
    for (int i = 0; i < int(std::size(kLines)); ++i) {
        Line const& line = kLines[i];
        if (line.id == kPopSeparatorId) {
            PopToolAddSeparator(pop);
            continue;
        }
        int flags = 0;
        if (line.id == a && initial == int(std::size(kLines))) {
            flags = kPopChecked;
            initial = i;
        }
        if (line.id == kTConnectInvert && code < 0)
            flags = kPopChecked;
        PopToolAddLine(pop, Text(line.text), line.id, flags | kPopNotPath,
                       line.id == kTConnectSettings ? "OpenConnectionSettingsPanel" : nullptr);
    }
    return initial;
}

int TConnectionAfterChoice(int code, int chosen)
{
    if (chosen < 0 || chosen == kTConnectSettings)
        return code;
    if (chosen == kTConnectInvert)
        return -code;
    // The inversion survives a change of input: choosing pressure (10) while the code is -4 gives
    // -10. Choosing none gives 0 for either sign.
    return code < 0 ? -chosen : chosen;
}

int GetTConnectionMode(int code)
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return code;
    const int initial = BuildTConnectionPopup(pop, code);
    const int chosen = AIOpenPopup(PopToolGetPop(pop), initial);
    // The popup is released before the settings panel opens; from here on only the chosen id is
    // needed.
    FreePopTool(pop);
    if (chosen == kTConnectSettings)
        OpenConnectionSettingsPanel();
    return TConnectionAfterChoice(code, chosen);
}

void SetTConnectionButton(HReq* req, int id, int code)
{
    // The names do not fit the buttons in any legible size: a short form
    // (a minus marks an inverted input, as in the name).
    char name[kTConnectionNameSize];
    Input const* in = Find(code);
    if (!in)
        std::snprintf(name, sizeof name, "%s", Text(kNoneShort));
    else if (code < 0 && in->code != kTConnectRandom)
        std::snprintf(name, sizeof name, "-%s", Text(in->shortText));
    else
        std::snprintf(name, sizeof name, "%s", Text(in->shortText));
    AISetButtonName(req, id, 0, cWString(name, cWString::eDefault));
}
