/*
 * Turns frame numbers into time-code text and typed text back into frame numbers. MakeTimeCode and
 * ParseTimeCode do the arithmetic at a given rate and share the drop-frame constants, so a change
 * to one conversion needs its counterpart in the other. TimeCode and DrawTCText take mode and rate
 * from the current project and fall back to a plain number without one. Sums run in 64 bits or in
 * doubles and are cut to int only at the end.
 */
#include "layerpanel/timecode.h"

#include "core/mbstring.h"
#include "project/multiproject.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Drop-frame numbering skips labels 00 and 01 in each minute except every tenth. A minute thus has
// 1800 - 2 = 1798 frames, ten minutes 1800 + 9 * 1798 = 17982, and an hour 6 * 17982 = 107892.
constexpr int kDropTenMinutes = 17982;
constexpr int kDropFirstMinute = 1800;
constexpr int kDropMinute = 1798;
constexpr int kDropHour = 107892;
// Fields are read up to this value; larger ones count as it.
constexpr std::int64_t kFieldLimit = 1000000000000LL;

bool ValidRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0;
}

// Truncates toward zero, saturating to the 64-bit range.
std::int64_t Trunc(double v)
{
    if (std::isnan(v))
        return 0;
    // Converting a double outside the 64-bit range is undefined, so the bounds, just inside 2^63,
    // are tested before the cast.
    if (v >= 9.2e18)
        return INT64_MAX;
    if (v <= -9.2e18)
        return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

int ClampInt(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

int ClampInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

void Append(char* out, std::size_t size, char const* text)
{
    // Text already in out is kept, so out must be terminated before the call; with no room for one
    // more character it stays as it is.
    std::size_t const used = std::strlen(out);
    if (used + 1 >= size)
        return;
    std::snprintf(out + used, size - used, "%s", text);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The integer the C conversion reads at p (blanks, a sign, digits), saturated.
std::int64_t ReadField(char const* p)
{
    while (IsBlank(*p))
        ++p;
    int sign = 1;
    if (*p == '-' || *p == '+') {
        sign = *p == '-' ? -1 : 1;
        ++p;
    }
    std::int64_t v = 0;
    // Digits past the limit are consumed but not added, so v stays below 10^13 and cannot
    // overflow; the return then cuts it to the limit.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v < kFieldLimit)
            v = v * 10 + (*p - '0');
    return sign * (v > kFieldLimit ? kFieldLimit : v);
}

} // namespace

bool IsDropFrameRate(double rate)
{
    // Both 29.97 and 30000/1001 (about 29.97003) fall in this range; 30 does not.
    return rate >= 29.97 && rate < 29.98;
}

char* MakeTimeCode(char* out, std::size_t size, int frame, double rate)
{
    if (!out || size == 0)
        return out;
    char text[kTimeCodeSize];
    if (!ValidRate(rate)) {
        std::snprintf(text, sizeof text, "%d", frame);
        Append(out, size, text);
        return out;
    }
    std::int64_t f = frame;
    // A negative frame counts back from midnight by adding one day of frames: at 25, frame -1
    // becomes 2159999 and shows as 23:59:59:24.
    if (f < 0)
        f += Trunc(rate * 86400.0);
    if (IsDropFrameRate(rate)) {
        std::int64_t const d = f / kDropTenMinutes;
        std::int64_t const r = f % kDropTenMinutes;
        std::int64_t minutes, rest;
        if (r < kDropFirstMinute) {
            minutes = (d % 6) * 10;
            rest = r;
        } else {
            // Past the first 1800 frames each minute has 1798, and the 2 puts back the skipped
            // labels: r = 1800 gives minute 1 and rest 2, so 00:01:00:02.
            minutes = (d % 6) * 10 + 1 + (r - kDropFirstMinute) / kDropMinute;
            rest = (r - kDropFirstMinute) % kDropMinute + 2;
        }
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld",
                      static_cast<long long>((d / 6) % 24), static_cast<long long>(minutes),
                      static_cast<long long>(rest / 30), static_cast<long long>(rest % 30));
    } else {
        double const fd = static_cast<double>(f);
        std::int64_t const h = Trunc(fd / (rate * 3600.0));
        std::int64_t const m = Trunc(fd / (rate * 60.0)) % 60;
        std::int64_t const s = Trunc(fd / rate) % 60;
        double const whole = (static_cast<double>(s) + static_cast<double>(m) * 60.0 +
                              static_cast<double>(h) * 3600.0) * rate;
        // The last field is the distance from the truncated start of the shown second. At 23.976,
        // frame 24 lies in second 1, whose start 23.976 truncates to 23, giving 00:00:01:01;
        // ParseTimeCode truncates 23.976 + 1 back to 24.
        std::int64_t label = Trunc(fd - static_cast<double>(Trunc(whole)));
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", static_cast<long long>(h % 24),
                      static_cast<long long>(m), static_cast<long long>(s), static_cast<long long>(label));
    }
    Append(out, size, text);
    return out;
}

int ParseTimeCode(char const* text, double rate)
{
    if (!text)
        return 0;
    char const* p = text;
    while (IsBlank(*p))
        ++p;
    int sign = 1;
    if (*p == '-') {
        sign = -1;
        ++p;
    }
    if (!ValidRate(rate))
        return ClampInt(sign * ReadField(p));

    std::int64_t fields[4] = {0, 0, 0, 0};
    int count = 0;
    // The character after a field's digits is skipped as the separator, whatever it is, so "1:30"
    // and "1.30" read alike. Reading stops at the end of the text or after four fields.
    while (count < 4) {
        fields[count++] = ReadField(p);
        char const* end = p;
        while (*end >= '0' && *end <= '9')
            ++end;
        if (!*end)
            break;
        p = end + 1;
    }
    // Assigned from the right: frames, seconds, minutes, hours.
    std::int64_t frames = 0, seconds = 0, minutes = 0, hours = 0;
    std::int64_t* order[4] = {&frames, &seconds, &minutes, &hours};
    // With "1:30" count is 2: frames take 30, seconds 1, and the untouched minutes and hours stay
    // 0.
    for (int i = 0; i < count; ++i)
        *order[i] = fields[count - 1 - i];

    if (IsDropFrameRate(rate)) {
        // Reverses the drop-frame branch of MakeTimeCode: 00:01:00:02 gives 2 + 1798 = 1800. The
        // limit on fields keeps these products within 64 bits.
        std::int64_t f = (minutes / 10) * kDropTenMinutes + 30 * seconds + frames;
        if (minutes % 10 != 0)
            f += (minutes % 10) * kDropMinute;
        return ClampInt(sign * (f + hours * kDropHour));
    }
    if (hours >= 24)
        hours = 23;
    if (minutes >= 60)
        minutes = 59;
    if (seconds >= 60)
        seconds = 59;
    double const t = static_cast<double>(hours * 3600 + minutes * 60 + seconds);
    // Hours 21 to 23 without a minus count as time before midnight, undoing the wrap of negative
    // frames: 23:59:59:24 at 25 gives 2159999 - 2160000 = -1.
    if (hours > 20 && sign == 1) {
        double const v = static_cast<double>(Trunc(t * rate + static_cast<double>(frames))) -
                         static_cast<double>(Trunc(rate * 86400.0));
        return ClampInt(v);
    }
    return ClampInt(sign * static_cast<double>(Trunc(static_cast<double>(frames) + t * rate)));
}

int ParseTimeCode(cWString const& text, double rate)
{
    cMBString const bytes(text);
    return ParseTimeCode(bytes.Chars(), rate);
}

cWString TimeCode(int frame)
{
    // Starts empty because MakeTimeCode appends to what it finds.
    char text[kTimeCodeSize] = "";
    cMultiProject* project = cMultiProject::Current();
    if (project && project->mTimeCodeMode == 1)
        MakeTimeCode(text, sizeof text, frame, project->mFrameRate);
    else
        std::snprintf(text, sizeof text, "%d", frame);
    return cWString(text, cWString::eDefault);
}

void DrawTCText(int frame, char* out, std::size_t size)
{
    if (!out || size == 0)
        return;
    out[0] = 0;
    cMultiProject* project = cMultiProject::Current();
    // Added in 64 bits, as a frame near INT_MAX plus the first frame would overflow an int; the
    // time code gets the sum clamped, the plain number prints it whole.
    std::int64_t const shown = static_cast<std::int64_t>(frame) + (project ? project->FirstFrame() : 0);
    if (project && project->mTimeCodeMode == 1)
        MakeTimeCode(out, size, ClampInt(shown), project->mFrameRate);
    else
        std::snprintf(out, size, "%lld", static_cast<long long>(shown));
}
