/*
 * Routes warnings, notices and questions to the installed hooks, or to standard error and a
 * default answer where a hook is empty. Two per-thread states come first: a quiet count that drops
 * messages, and a holder that stores them until its Say sends them through the same functions
 * again. The hooks themselves are shared by all threads and are read without a lock.
 */
#include "core/warn.h"

#include "core/fastwarn.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"

#include <cstdarg>
#include <cstdio>

namespace {

cWarnHooks sgHooks;

} // namespace

void WarnToStderr(char const* text)
{
    cMBString bytes(cWString(text ? text : "", cWString::eDefault), cWString::eUTF8);
    std::fprintf(stderr, "%s\n", bytes.Chars());
    std::fflush(stderr);
}

void SetWarnHooks(const cWarnHooks& hooks)
{
    sgHooks = hooks;
}

cWarnHooks WarnHooks()
{
    return sgHooks;
}

namespace {

// A count rather than a flag, so nested cQuietWarnings objects keep the thread quiet until the
// outermost one ends.
thread_local int tQuiet = 0;

} // namespace

cQuietWarnings::cQuietWarnings()
{
    ++tQuiet;
}

cQuietWarnings::~cQuietWarnings()
{
    --tQuiet;
}

namespace {

thread_local cHeldWarnings* tHeld = nullptr;

} // namespace

void cHeldWarnings::Keep(bool notice, char const* text)
{
    mTexts.push_back({notice, text ? text : ""});
}

void cHeldWarnings::Say()
{
    std::vector<cText> texts;
    // The texts are taken out first: if this thread is itself holding into this object, the calls
    // below append to mTexts, which must not be the vector being walked.
    texts.swap(mTexts);
    for (cText const& t : texts) {
        if (t.notice)
            FastWarn(t.text.c_str());
        else
            HWarn(t.text.c_str());
    }
}

// Remembers the previous holder so that holds nest; they must end in reverse order, on the thread
// that began them.
cHoldWarnings::cHoldWarnings(cHeldWarnings& into) : mOuter(tHeld)
{
    tHeld = &into;
}

cHoldWarnings::~cHoldWarnings()
{
    tHeld = mOuter;
}

cHeldWarnings* cHoldWarnings::Here()
{
    return tHeld;
}

int HWarn(char const* text)
{
    // Quiet is tested before held, so a quiet thread's warning is lost rather than kept for later.
    if (tQuiet > 0)
        return -1;
    if (tHeld) {
        tHeld->Keep(false, text);
        return -1;
    }
    if (sgHooks.warn)
        return sgHooks.warn(text);
    WarnToStderr(text);
    return -1;
}

int HWarnRefusal(cLoadRefusal const& refusal, char const* text)
{
    if (tQuiet > 0)
        return -1;
    // The hook is told at once even on a holding thread; only the words wait in the holder.
    if (sgHooks.refusal)
        sgHooks.refusal(refusal, text);
    return HWarn(text);
}

void HWarn(cWString const& text)
{
    cMBString bytes(text);
    HWarn(bytes.Chars());
}

int HWarnEx(char const* format, ...)
{
    char buffer[8192];
    va_list args;
    va_start(args, format);
    if (format)
        std::vsnprintf(buffer, sizeof buffer, format, args);
    else
        buffer[0] = 0;
    va_end(args);
    return HWarn(buffer);
}

bool HDemande(char const* text, char const* first, char const* second)
{
    if (tQuiet > 0 || tHeld)
        return false;
    if (sgHooks.demande)
        return sgHooks.demande(text, first, second);
    std::fprintf(stderr, "%s\n[%s] [%s] -> %s\n", text ? text : "", first ? first : "Yes",
                 second ? second : "No", second ? second : "No");
    std::fflush(stderr);
    return false;
}

void FastWarn(char const* message)
{
    if (tQuiet > 0)
        return;
    if (tHeld) {
        tHeld->Keep(true, message);
        return;
    }
    if (sgHooks.fastWarn) {
        sgHooks.fastWarn(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message ? message : "");
    std::fflush(stderr);
}

int zorro(char const* name)
{
    // A held thread asks nothing: the answer is that of no panel.
    if (tHeld)
        return 0;
    return sgHooks.zorro ? sgHooks.zorro(name) : 0;
}

int zorro(cFileSystemPath const& path)
{
    if (!path.Exists())
        return 0;
    // Any non-zero answer of the hook becomes 1.
    return zorro(path.Chars()) != 0;
}
