/*
 * Formats a broken-down time by walking the format once and appending each piece to a bounded
 * output that also keeps the count. Single names come from fixed tables, numbers go through
 * snprintf with a required width, and composite conversions are handed to the C library's
 * strftime. A piece that Put or Number refuses ends the call with 0. LocalDateTime uses the same
 * path for a stamp of fixed form.
 */
#include "formats/mystrftime.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct cTimeInfo {
    char const* abbrevDay[7];
    char const* fullDay[7];
    char const* abbrevMonth[12];
    char const* fullMonth[12];
    char const* am;
    char const* pm;
    char const* dateTime;
    char const* time;
    char const* date;
};

cTimeInfo const sTimeInfo = {
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    "AM",
    "PM",
    "%a %b %e %T %Z %Y",
    "%H:%M:%S",
    "%m/%d/%y",
};

// An index outside the table, such as a tm_wday of 7, gives "?" instead of a read past its end.
char const* Name(char const* const* table, int count, int index)
{
    return index >= 0 && index < count ? table[index] : "?";
}

// Keeps mCount below mSize after each append, so Finish has room for the terminator. The size must
// be at least 1, which my_strftime checks first.
class cOut {
public:
    cOut(char* out, unsigned long size) : mOut(out), mSize(size) {}

    // Appends n bytes; false when the count would reach the size.
    bool Put(char const* text, unsigned long n)
    {
        // With a size of 20, the 19th character is accepted and a 20th refused, as 19 + 1 reaches
        // the size.
        if (mCount + n >= mSize)
            return false;
        if (mOut)
            std::memcpy(mOut + mCount, text, n);
        mCount += n;
        return true;
    }
    bool Put(char const* text) { return Put(text, std::strlen(text)); }

    // A number that must come out at exactly width characters.
    bool Number(char const* format, int width, long value)
    {
        char buffer[32];
        int const n = std::snprintf(buffer, sizeof buffer, format, value);
        // The value 100 under "%.2ld" prints three characters, not two, and so fails the whole
        // format.
        return n == width && Put(buffer, static_cast<unsigned long>(n));
    }

    // The C library's strftime on the rest of the buffer; nothing when it does not fit.
    void Composite(char const* format, std::tm const* time)
    {
        if (mCount >= mSize)
            return;
        unsigned long const room = mSize - mCount;
        if (mOut) {
            // strftime returns 0 when the text and its terminator do not fit, so the count stays
            // and the next piece starts at the same place.
            mCount += std::strftime(mOut + mCount, room, format, time);
            return;
        }
        // Counting alone still needs somewhere to write, so a scratch buffer stands in, cut to the
        // room left.
        char buffer[256];
        mCount += std::strftime(buffer, room < sizeof buffer ? room : sizeof buffer, format, time);
    }

    unsigned long Finish()
    {
        if (mOut)
            mOut[mCount] = 0;
        return mCount;
    }

private:
    char* mOut;
    unsigned long mSize;
    unsigned long mCount = 0;
};

int Hour12(int hour)
{
    // Midnight, 0, gives 12; 12 stays 12 and 13 gives 1.
    return hour > 12 ? hour - 12 : hour == 0 ? 12 : hour;
}

} // namespace

unsigned long my_strftime(char* out, unsigned long size, char const* format, std::tm const* t)
{
    if (!format || !t || size == 0)
        return 0;
    cTimeInfo const& ti = sTimeInfo;
    cOut o(out, size);
    for (char const* p = format; *p;) {
        unsigned char const c = static_cast<unsigned char>(*p);
        if (c & 0x80) {
            // A multibyte character of the current locale is copied whole or not at all. Where
            // mblen finds no valid one, the byte falls through and is copied singly.
            int const len = std::mblen(p, MB_CUR_MAX);
            if (len > 0) {
                if (!o.Put(p, static_cast<unsigned long>(len)))
                    return 0;
                p += len;
                continue;
            }
        }
        if (c != '%') {
            if (!o.Put(p, 1))
                return 0;
            ++p;
            continue;
        }
        char const conv = p[1];
        // Handled before p moves by two, which would step over the format's terminator.
        if (!conv) {
            if (!o.Put("%", 1))
                return 0;
            ++p;
            break;
        }
        p += 2;
        bool ok = true;
        switch (conv) {
        case '%': ok = o.Put("%", 1); break;
        case 'a': ok = o.Put(Name(ti.abbrevDay, 7, t->tm_wday)); break;
        case 'A': ok = o.Put(Name(ti.fullDay, 7, t->tm_wday)); break;
        case 'b':
        case 'h': ok = o.Put(Name(ti.abbrevMonth, 12, t->tm_mon)); break;
        case 'B': ok = o.Put(Name(ti.fullMonth, 12, t->tm_mon)); break;
        case 'c': o.Composite(ti.dateTime, t); break;
        case 'C': ok = o.Number("%.2ld", 2, (long(t->tm_year) + 1900) / 100); break;
        case 'd': ok = o.Number("%.2ld", 2, t->tm_mday); break;
        case 'D': o.Composite("%m/%d/%y", t); break;
        case 'e': ok = o.Number("%2ld", 2, t->tm_mday); break;
        case 'H': ok = o.Number("%.2ld", 2, t->tm_hour); break;
        case 'I': ok = o.Number("%.2ld", 2, Hour12(t->tm_hour)); break;
        case 'j': ok = o.Number("%.3ld", 3, long(t->tm_yday) + 1); break;
        case 'k': ok = o.Number("%2ld", 2, t->tm_hour); break;
        case 'l': ok = o.Number("%2ld", 2, Hour12(t->tm_hour)); break;
        case 'm': ok = o.Number("%.2ld", 2, long(t->tm_mon) + 1); break;
        case 'M': ok = o.Number("%.2ld", 2, t->tm_min); break;
        case 'S': ok = o.Number("%.2ld", 2, t->tm_sec); break;
        case 'n': ok = o.Put("\n", 1); break;
        case 't': ok = o.Put("\t", 1); break;
        case 'p': ok = o.Put(t->tm_hour < 12 ? ti.am : ti.pm); break;
        case 'r': o.Composite("%I:%M:%S %p", t); break;
        case 'R': o.Composite("%H:%M", t); break;
        case 'T': o.Composite("%H:%M:%S", t); break;
        // Weeks starting on Sunday: day 9 of the year (counted from 0), a Wednesday, gives (9 + 7
        // - 3) / 7 = 1.
        case 'U': ok = o.Number("%.2ld", 2, (long(t->tm_yday) + 7 - t->tm_wday) / 7); break;
        // (tm_wday + 6) % 7 counts from Monday as 0, so the same Wednesday is 2 and gives (9 + 7 -
        // 2) / 7 = 2.
        case 'W': ok = o.Number("%.2ld", 2, (long(t->tm_yday) + 7 - (t->tm_wday + 6) % 7) / 7); break;
        case 'w': ok = o.Number("%.1ld", 1, t->tm_wday); break;
        case 'x': o.Composite(ti.date, t); break;
        case 'X': o.Composite(ti.time, t); break;
        // The second remainder keeps years before 1900 positive: a tm_year of -1 gives 99.
        case 'y': ok = o.Number("%.2ld", 2, ((long(t->tm_year) % 100) + 100) % 100); break;
        case 'Y': ok = o.Number("%.4ld", 4, long(t->tm_year) + 1900); break;
        case 'Z':
            // A negative tm_isdst means that daylight saving is unknown, and no zone is written.
            if (t->tm_isdst >= 0)
                ok = o.Put(tzname[t->tm_isdst > 0 ? 1 : 0]);
            break;
        // An unknown conversion is dropped together with its percent sign, without failing.
        default: break;
        }
        if (!ok)
            return 0;
    }
    return o.Finish();
}

void LocalDateTime(char (&out)[20])
{
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    // Leaves an empty string when the local time cannot be had.
    out[0] = 0;
    if (localtime_r(&now, &local))
        my_strftime(out, sizeof out, "%Y:%m:%d %H:%M:%S", &local);
}
