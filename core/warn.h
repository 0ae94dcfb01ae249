// Warnings and questions for the user.
//
// The interface installs its panels at start-up (SetWarnHooks). Until it does,
// and for whatever it leaves empty, the program runs as without a display: the
// text goes to standard error and a question takes its default answer, so
// nothing waits for a person.
#pragma once

#include <string>
#include <vector>

class cFileSystemPath;
class cWString;
struct cLoadRefusal;

struct cWarnHooks {
    int (*warn)(char const* text) = nullptr;                                   // the panel's answer
    bool (*demande)(char const* text, char const* first, char const* second) = nullptr;
    void (*fastWarn)(char const* message) = nullptr;                           // a notice, wherever it comes
    int (*zorro)(char const* name) = nullptr;                                  // 1 keeps the file
    // A load's refusal as a value, told just before its words are warned.
    void (*refusal)(cLoadRefusal const& refusal, char const* text) = nullptr;
};

void SetWarnHooks(const cWarnHooks& hooks);
// The hooks installed now.
cWarnHooks WarnHooks();

// While one lives, the warnings of this thread show nothing and its questions take
// their default answer: for the tests of files that nobody chose to open (a
// folder's listing), whose faults are said when the file is opened.
class cQuietWarnings {
public:
    cQuietWarnings();
    ~cQuietWarnings();
    cQuietWarnings(cQuietWarnings const&) = delete;
    cQuietWarnings& operator=(cQuietWarnings const&) = delete;
};

// Warnings kept to be said later by another thread: while a cHoldWarnings lives
// on a thread, its warnings and notices are kept in the cHeldWarnings, in order,
// and its questions take their default answer, until Say shows them (the frames
// of a run worked on several threads tell what they met when they are taken,
// in order, on the thread that runs the interface).
class cHeldWarnings {
public:
    cHeldWarnings() = default;
    cHeldWarnings(cHeldWarnings const&) = delete;
    cHeldWarnings& operator=(cHeldWarnings const&) = delete;

    // Says what is kept, in order (a warning as HWarn, a notice as FastWarn), and forgets it.
    void Say();
    // Forgets what is kept.
    void Clear() { mTexts.clear(); }
    bool Empty() const { return mTexts.empty(); }
    // For the warnings of a holding thread.
    void Keep(bool notice, char const* text);

private:
    struct cText {
        bool notice;
        std::string text;
    };
    std::vector<cText> mTexts;
};

class cHoldWarnings {
public:
    explicit cHoldWarnings(cHeldWarnings& into);
    ~cHoldWarnings();
    cHoldWarnings(cHoldWarnings const&) = delete;
    cHoldWarnings& operator=(cHoldWarnings const&) = delete;

    // The holder of this thread's warnings now; null when they are said at once.
    static cHeldWarnings* Here();

private:
    cHeldWarnings* mOuter;
};

// The program's 8-bit text as one line of UTF-8 on standard error.
void WarnToStderr(char const* text);

// A warning with one button. Answers the panel's answer (-1 without a panel).
int HWarn(char const* text);
void HWarn(cWString const& text);
// The same with a printf-style message (cut at 8191 bytes). The format must be
// the program's own, never text from a file or the user.
int HWarnEx(char const* format, ...) __attribute__((format(printf, 1, 2)));
// A load's refusal in its words (core/loadrefusal.h WarnLoadRefusal): told as a
// value to the refusal hook, then warned as HWarn warns.
int HWarnRefusal(cLoadRefusal const& refusal, char const* text);

// A question with two buttons; true when the first was chosen. Null labels are
// the default "yes" and "no" texts. Without a panel: the second button (false).
bool HDemande(char const* text, char const* first, char const* second);

// Whether an existing file at name may be replaced: 0 to go on and write, 1 to
// keep the file. Without a panel the question is off: the answer is 0.
int zorro(char const* name);
// 0 when no file exists at path; otherwise whether zorro(name) is non-zero.
int zorro(cFileSystemPath const& path);
