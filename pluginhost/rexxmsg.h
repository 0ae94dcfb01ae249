// The script command language: one line of 8-bit text (UTF-8) holds one
// command, or several commands each in square brackets. GereRexxMsg runs every
// command of a line through the command table; each handler appends its reply
// to the line's RexxMsg.
#pragma once

#include "core/wstring.h"

#include <string>
#include <vector>

struct FShape;

// The reply text of one line in flight. Its storage comes from a pool kept
// from line to line (one buffer per nesting level), so that running a line
// allocates nothing once the pool has grown. A reply holds at most kMax bytes;
// what would pass that is cut.
class cRexxReply {
public:
    static constexpr int kMax = 65535;

    cRexxReply();
    ~cRexxReply();
    cRexxReply(cRexxReply const&) = delete;
    cRexxReply& operator=(cRexxReply const&) = delete;

    void Clear() { mText->clear(); }
    void Append(char const* text);
    void Append(char const* text, std::size_t length);
    char const* Text() const { return mText->c_str(); }
    int Length() const { return int(mText->size()); }

private:
    std::string* mText;
};

// One command line in flight; lives for one line, made zeroed by its creator.
struct RexxMsg {
    char const* line = nullptr; // the command line, not owned
    cRexxReply reply;
    int found = 0;              // 1 when the last command's word was in the table
};

// A handler of the command table: (message, argument text) -> unused.
typedef int (*RexxHandler)(RexxMsg* msg, char* arguments);

// What a command's arguments name, for those that read a file.
enum eRexxArgument : unsigned char {
    kRexxNoFile = 0,
    kRexxReadsFile,     // the first argument names a file the command loads
    kRexxDescribesFile, // the first argument names a file the command answers about, quietly
    kRexxWritesFile,    // the first argument names a file the command writes
};

struct RexxCommand {
    char const* word; // lower case; null ends the table
    RexxHandler handler;
    eRexxArgument argument = kRexxNoFile;
    // The argument text keeps its tabs (a text the command stores); elsewhere
    // they are blanks.
    bool keepsTabs = false;
};

// The command table.
extern RexxCommand const rcl[];

// Process-wide state of the command layer (main thread only).
extern int ParseCrochet;   // 1 while the line in progress is bracketed
extern int userreplied;    // replies appended since the current command started
extern int args[32];       // the number list reader's slots
extern double argf[32];
extern FShape* QuorvelShape;

// The debugging history: while QuorvelDBG is not 0 every line run appends an
// entry holding a copy of the line and of its final reply; entries are kept
// until the program ends.
struct cRexxHistoryEntry {
    std::string line;
    std::string reply;
};
extern int QuorvelDBG;
extern std::vector<cRexxHistoryEntry> HistoList;

// Runs every command of msg->line; the replies accumulate in msg->reply.
void GereRexxMsg(RexxMsg* msg);
// Appends one reply: "ERROR <error>" when error is not 0, else the text
// (bracketed on a bracketed line; "[]" for a null text there).
void replyRexxCmd(RexxMsg* msg, int error, char const* text);
// Runs a line in a message of its own and answers its reply.
cWString SendRexxCmd(cWString const& line);
// The last drawing command, run again by "vl_redo"; the drawing commands
// store it as their word, one space and their argument text.
void SetLastRedoFonc(char const* word, char const* arguments);
char const* LastRedoFonc();
// The common end of the commands that change the page image.
void ExitEffect(int markChanged, int refresh);
// Shut-down: frees the script shape and the remembered drawing command.
void CloseRexxParse();
