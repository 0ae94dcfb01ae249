/*
 * Collects library warnings per thread: the constructor makes an object the thread's latest, the
 * static Keep finds it through tlLatest, and the destructor hands the place back to the one
 * before.
 */
#include "formats/intern/readwarnings.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/warn.h"

namespace {

// "The %s library warned while reading the file: %s"
constexpr int kWarnedText = 70310;
// "It warned %d times in all."
constexpr int kWarningsText = 70311;

thread_local cReadWarnings* tlLatest = nullptr;

} // namespace

cReadWarnings::cReadWarnings() : mOuter(tlLatest)
{
    tlLatest = this;
}

cReadWarnings::~cReadWarnings()
{
    if (tlLatest == this)
        tlLatest = mOuter;
}

void cReadWarnings::Keep(char const* library, char const* words)
{
    cReadWarnings* kept = tlLatest;
    if (!kept)
        return;
    // Only the first warning's words are stored; later ones just raise the count, so three
    // warnings give the first text and a line saying 3.
    if (kept->mCount++ == 0) {
        kept->mLibrary = library ? library : "";
        kept->mFirst = words ? words : "";
    }
}

std::string cReadWarnings::Text(char const* path) const
{
    if (mCount == 0)
        return {};
    std::string text = FillText(GetLocalString(kWarnedText), {}, {mLibrary, mFirst});
    if (mCount > 1)
        text += '\n' + FillText(GetLocalString(kWarningsText), {mCount});
    return path && *path ? path + ('\n' + text) : text;
}

void cReadWarnings::Say(char const* path) const
{
    if (mCount > 0)
        HWarn(Text(path).c_str());
}
