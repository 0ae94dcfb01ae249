// Warnings and questions for the user.
//
// The interface installs its panels at start-up (SetWarnHooks). Until it does,
// and for whatever it leaves empty, the program runs as without a display: the
// text goes to standard error and a question takes its default answer, so
// nothing waits for a person.
#pragma once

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
