/*
 * OpenPatternSequence splits a name into prefix, number field and suffix, and MakeName puts them
 * together again around any number. scanPattern builds on both: it makes neighbouring names and
 * looks for their files, then overwrites mFirst, until then the named number, with the start of
 * the run. A second scan would thus begin from that first member. Time codes depend on
 * SeqPatternRate, read afresh for each name, so a changed project rate changes which name a number
 * gets. The pattern belongs to the caller until closePattern.
 */
#include "playback/seqpattern.h"

#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/wstring.h"
#include "platform/mousechange.h"
#include "project/multiproject.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"

#include <charconv>
#include <cmath>
#include <climits>
#include <cstring>
#include <new>

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

bool Separator(char c)
{
    return c == ':' || c == '-';
}

// Length of the name without its extension: a dot among the last four characters.
std::size_t StemLength(std::string const& name)
{
    std::size_t const n = name.size();
    // Cutting the extension keeps its digits out of the number: shot12.mp4 gives 6, so the field
    // found later is 12 and not the 4.
    if (n > 1 && name[n - 1] == '.')
        return n - 1;
    if (n > 2 && name[n - 2] == '.')
        return n - 2;
    if (n > 3 && name[n - 3] == '.')
        return n - 3;
    if (n >= 5 && name[n - 4] == '.')
        return n - 4;
    return n;
}

int TwoDigits(char const* p)
{
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// A number held in an int; values out of range are clamped.
int ClampInt(double v)
{
    // Written as a negated comparison so that NaN lands here too and becomes 0; converting it to
    // int would be undefined.
    if (!(v > double(INT_MIN)))
        return v != v ? 0 : INT_MIN;
    if (v >= double(INT_MAX))
        return INT_MAX;
    return int(v);
}

// Zero-padded decimal of n, at least width digits (a minus sign before them).
void AppendNumber(std::string& out, long long n, int width)
{
    char digits[32];
    // The sign is removed in unsigned arithmetic, which is defined even for the lowest long long.
    // For example, -7 at width 4 is written as -0007.
    unsigned long long const magnitude = n < 0 ? 0ull - (unsigned long long)n : (unsigned long long)n;
    auto const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    int const length = int(end - digits);
    if (n < 0)
        out += '-';
    if (width > length)
        out.append(std::size_t(width - length), '0');
    out.append(digits, std::size_t(length));
}

// Members are numbered from 0.
bool Exists(SeqPattern const& pattern, long long n)
{
    // Checked before the cast to int, since a scan can step past either end of the range.
    if (n < 0 || n > INT_MAX)
        return false;
    std::string const name = pattern.MakeName(int(n));
    return !name.empty() && nOS::nFileUtils::Exists(cFileSystemPath(cWString(name.c_str(), cWString::eUTF8)));
}

} // namespace

double SeqPatternRate()
{
    cMultiProject const* project = cMultiProject::Current();
    double const rate = project ? project->mFrameRate : 0.0;
    return std::isfinite(rate) && rate > 0.0 ? rate : 25.0;
}

std::string SeqPattern::MakeName(int n) const
{
    std::string out = mPrefix;
    if (mSingle) {
        // The pattern is the name itself.
    } else if (mTimeCode) {
        double const r = SeqPatternRate();
        // Each unit is what remains after the larger ones. At 25 frames a second, 90055 gives 1
        // hour, 0 minutes, 2 seconds (3602.2 - 3600, truncated) and 5 frames: 01:00:02:05 with a
        // colon as separator.
        int const hours = ClampInt(std::trunc(n / (3600.0 * r)));
        int const minutes = ClampInt(std::trunc(n / (60.0 * r) - 60.0 * hours));
        int const seconds = ClampInt(std::trunc(n / r - (3600.0 * hours + 60.0 * minutes)));
        int const frames = ClampInt(std::trunc(n - (3600.0 * hours + 60.0 * minutes + seconds) * r));
        AppendNumber(out, hours, 2);
        out += mSeparator;
        AppendNumber(out, minutes, 2);
        out += mSeparator;
        AppendNumber(out, seconds, 2);
        out += mSeparator;
        AppendNumber(out, frames, 2);
    } else {
        AppendNumber(out, n, mDigits);
    }
    out += mSuffix;
    if (out.size() >= kMaxName)
        return {};
    return out;
}

SeqPattern* OpenPatternSequence(char const* name, int create)
{
    auto* p = new (std::nothrow) SeqPattern;
    if (!p)
        return nullptr;
    try {
        std::string const full = name ? name : "";
        std::size_t const stem = StemLength(full);

        // A time code HH s MM s SS s FF ends the stem.
        if (stem >= 11) {
            char const* t = full.c_str() + stem - 11;
            if (Digit(t[0]) && Digit(t[1]) && Separator(t[2]) && Digit(t[3]) && Digit(t[4]) && Separator(t[5])
                && Digit(t[6]) && Digit(t[7]) && Separator(t[8]) && Digit(t[9]) && Digit(t[10])) {
                double const r = SeqPatternRate();
                p->mFirst = ClampInt(std::trunc(TwoDigits(t) * 3600.0 * r + TwoDigits(t + 3) * 60.0 * r
                                                + TwoDigits(t + 6) * r + TwoDigits(t + 9)));
                p->mPrefix = full.substr(0, stem - 11);
                p->mSuffix = full.substr(stem);
                // Each separator may be a colon or a dash; the first one is kept and MakeName uses
                // it in all three places.
                p->mSeparator = t[2];
                p->mTimeCode = 1;
                return p;
            }
        }

        // The last digits of the stem, never in a folder name.
        std::size_t end = stem;
        // Steps back over trailing text to the nearest digit and stops at a path separator or
        // colon, so take2/shot.tga has no number.
        while (end > 0) {
            char const c = full[end - 1];
            if (c == '\\' || c == '/' || c == ':')
                break;
            if (Digit(c))
                break;
            --end;
        }
        if (end > 0 && Digit(full[end - 1])) {
            std::size_t begin = end;
            while (begin > 0 && Digit(full[begin - 1]))
                --begin;
            p->mPrefix = full.substr(0, begin);
            p->mSuffix = full.substr(end);
            // A leading zero marks a padded field: shot0012 gets width 4 and number 12. shot12
            // gets width 0, so its numbers grow freely from 99 to 100.
            p->mDigits = full[begin] == '0' ? int(end - begin) : 0;
            std::size_t lead = begin;
            while (lead < end && full[lead] == '0')
                ++lead;
            int value = 0;
            // At most nine digits after the leading zeros are read, so value cannot exceed
            // 999999999 and fits an int.
            for (std::size_t i = lead; i < end && i < lead + 9; ++i)
                value = value * 10 + (full[i] - '0');
            p->mFirst = value;
            return p;
        }

        // No number. Written files then count from 1, as a name ending in 1
        // does (and as frames are numbered).
        p->mFirst = 0;
        if (!create) {
            p->mPrefix = full;
            p->mSingle = 1;
        } else if (full.size() >= 4 && full[full.size() - 4] == '.') {
            // For writing, shot.tga becomes shot00001.tga, then shot00002.tga.
            p->mPrefix = full.substr(0, full.size() - 4);
            p->mSuffix = full.substr(full.size() - 4);
            p->mDigits = 5;
            p->mFirst = 1;
        } else {
            p->mPrefix = full;
            p->mDigits = 5;
            p->mFirst = 1;
        }
        return p;
    } catch (std::bad_alloc const&) {
        delete p;
        return nullptr;
    }
}

int scanPattern(SeqPattern* p)
{
    if (!p || p->mFirst < 0)
        return 0;
    if (p->mSingle) {
        p->mFirst = p->mLast = p->mStep = p->mIndex = 0;
        p->mCount = 1;
        return 1;
    }
    cBusyPointer busy;
    long long const named = p->mFirst;
    // These are long long so that stepping beyond INT_MAX cannot overflow; Exists then ends the
    // run.
    long long start = named, end = named;
    int count = 0, step = 1;
    // With files 10, 15 and 20 and 15 named, steps 1 to 4 find one member each. Step 5 finds
    // three: start is 10, end 25 and the index 1.
    for (step = 1; step <= 10; ++step) {
        count = 0;
        end = named;
        while (Exists(*p, end)) {
            ++count;
            end += step;
        }
        start = named;
        for (long long n = named - step; Exists(*p, n); n -= step) {
            ++count;
            start = n;
        }
        // A count of 0 ends the search: neither the named number nor the one a step below it was
        // found. A lone member tries the next step.
        if (count == 0 || count >= 2)
            break;
    }
    // When no step gave two members the loop leaves step at 11; 10 is the step that start and end
    // were found with.
    if (step > 10)
        step = 10;
    p->mIndex = int((named - start) / step);
    p->mFirst = int(start);
    p->mLast = end > INT_MAX ? INT_MAX : int(end);
    p->mStep = step;
    p->mCount = count;
    return count;
}

int makestringPattern(SeqPattern* pattern, int n, char* out, std::size_t size)
{
    if (!out || size == 0)
        return 0;
    out[0] = 0;
    if (!pattern)
        return 0;
    std::string const name = pattern->MakeName(n);
    // A name as long as size is refused too, because the terminating zero needs a byte: 12
    // characters take 13.
    if (name.empty() || name.size() >= size)
        return 0;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return 1;
}

void closePattern(SeqPattern* pattern)
{
    delete pattern;
}
