/*
 * Splits a command line into its commands, runs them through the table rcl and gathers the replies
 * in the line's message. GereRexxMsg asks ExtractCommand for command 0, 1, 2 and so on until there
 * is none, lowers the first word, looks it up and calls the handler, which can answer through
 * replyRexxCmd. A handler may run further lines, so reply buffers are stacked by depth, while
 * ParseCrochet and userreplied are single globals that the newest command sets. The remembered
 * drawing command is kept here too, until CloseRexxParse drops it.
 */
#include "pluginhost/rexxmsg.h"

#include "core/mbstring.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/hostpage.h"
#include "project/multiproject.h"
#include "raster/shape.h"
#include "tools/tooldry.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int ParseCrochet = 0;
int userreplied = 0;
int args[32];
double argf[32];
FShape* QuorvelShape = nullptr;
int QuorvelDBG = 0;
std::vector<cRexxHistoryEntry> HistoList;

namespace {

// Reply buffers by nesting level.
std::vector<std::unique_ptr<std::string>> sgReplyPool;
// Buffers below this index belong to live replies, so replies must be destroyed in the reverse
// order of their creation, as nested calls do.
std::size_t sgReplyDepth = 0;

std::string sgLastRedo;
bool sgHasRedo = false;

// Below this length a line is parsed in the fixed work areas.
constexpr std::size_t kShortLine = 8000;
constexpr std::size_t kWorkArea = 8192;

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

char const* SkipBlanks(char const* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// Past the bracketed group starting at p ("["): just past its matching "]",
// or null when the line ends first.
char const* PassGroup(char const* p)
{
    // For "[a [b] c] [d]" the depth goes 1, 2, 1, 0, and the answer is the position just after the
    // "]" that follows c. Quotes have no effect on the count.
    int depth = 0;
    for (; *p; ++p) {
        if (*p == '[')
            ++depth;
        else if (*p == ']' && --depth == 0)
            return p + 1;
    }
    return nullptr;
}

// Copies command k of the line into text (room for size bytes); false when
// the line holds no command k.
bool ExtractCommand(char const* line, int k, char* text, std::size_t size)
{
    text[0] = 0;
    char const* p = SkipBlanks(line);
    if (*p != '[') {
        ParseCrochet = 0;
        if (k > 0)
            return false;
        std::size_t n = std::strlen(p);
        if (n >= size)
            n = size - 1;
        std::memcpy(text, p, n);
        text[n] = 0;
        return true;
    }
    ParseCrochet = 1;
    for (int g = 0; g < k; ++g) {
        p = SkipBlanks(p);
        if (*p != '[')
            return false;
        p = PassGroup(p);
        if (!p)
            return false;
    }
    p = SkipBlanks(p);
    // Stray text between groups ends the line: in "[a] x [b]" only a runs.
    if (*p != '[')
        return false;
    ++p;
    int depth = 1;
    std::size_t n = 0;
    // A last group without its "]" still runs: "[a" gives "a" as command 0, and PassGroup then
    // finds no command 1.
    for (; *p; ++p) {
        if (*p == '[')
            ++depth;
        else if (*p == ']' && --depth == 0)
            break;
        if (n + 1 < size)
            text[n++] = *p;
    }
    text[n] = 0;
    return true;
}

} // namespace

cRexxReply::cRexxReply()
{
    if (sgReplyDepth == sgReplyPool.size()) {
        // The strings are held by pointer, so an outer reply's mText stays valid when a deeper
        // level makes the pool grow.
        sgReplyPool.push_back(std::make_unique<std::string>());
        sgReplyPool.back()->reserve(4096);
    }
    mText = sgReplyPool[sgReplyDepth++].get();
    mText->clear();
}

cRexxReply::~cRexxReply()
{
    --sgReplyDepth;
}

void cRexxReply::Append(char const* text)
{
    if (text)
        Append(text, std::strlen(text));
}

void cRexxReply::Append(char const* text, std::size_t length)
{
    std::size_t const room = std::size_t(kMax) - mText->size();
    // With room for 2 bytes, "a" followed by a two-byte character is 3 bytes long: the cut lands
    // on the second byte of that character, so length steps back to 1 and only "a" goes in.
    if (length > room) {
        length = room;
        // Never leave half of a UTF-8 character.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
            --length;
    }
    mText->append(text, length);
}

void replyRexxCmd(RexxMsg* msg, int error, char const* text)
{
    ++userreplied;
    if (!msg)
        return;
    if (error) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, ParseCrochet ? "[ERROR %d]" : "ERROR %d", error);
        msg->reply.Append(buffer);
        return;
    }
    if (ParseCrochet) {
        msg->reply.Append("[");
        msg->reply.Append(text);
        msg->reply.Append("]");
    } else {
        msg->reply.Append(text);
    }
}

void GereRexxMsg(RexxMsg* msg)
{
    if (!msg)
        return;
    msg->reply.Clear();
    if (!msg->line)
        return;
    // Index + 1 of this line's history entry, 0 for none (nested lines add theirs).
    std::size_t history = 0;
    if (QuorvelDBG) {
        HistoList.push_back({msg->line, std::string()});
        history = HistoList.size();
    }
    std::size_t const length = std::strlen(msg->line) + 1;
    char textArea[kWorkArea];
    char wordArea[kWorkArea];
    std::unique_ptr<char[]> bigText, bigWord;
    char* text = textArea;
    char* word = wordArea;
    std::size_t size = kWorkArea;
    // length counts the terminator and no command is longer than its line, so neither copy is ever
    // cut: up to 7998 bytes of text use the fixed areas, and longer lines get heap blocks of their
    // own length.
    if (length >= kShortLine) {
        bigText.reset(new char[length]);
        bigWord.reset(new char[length]);
        text = bigText.get();
        word = bigWord.get();
        size = length;
    }
    // The line is scanned again from its start for each k, so msg->line must stay alive and
    // unchanged until the last command has run.
    for (int k = 0;; ++k) {
        if (!ExtractCommand(msg->line, k, text, size))
            break;
        std::size_t n = 0;
        while (text[n] && !IsBlank(text[n])) {
            word[n] = Lower(text[n]);
            ++n;
        }
        word[n] = 0;
        userreplied = 0;
        RexxCommand const* row = nullptr;
        for (RexxCommand const* r = rcl; r->word; ++r)
            if (std::strcmp(r->word, word) == 0) {
                row = r;
                break;
            }
        if (row) {
            char* arguments = text + n;
            // Tabs become blanks, but in a text that is stored; a tab byte is
            // never part of a multi-byte character.
            if (!row->keepsTabs)
                for (char* p = arguments; *p; ++p)
                    if (*p == '\t')
                        *p = ' ';
            // Arguments of blanks only count as none.
            if (*SkipBlanks(arguments) == 0)
                arguments += std::strlen(arguments);
            row->handler(msg, arguments);
            msg->found = 1;
        } else {
            msg->found = 0;
        }
        if (userreplied == 0 && ParseCrochet)
            msg->reply.Append("[]");
    }
    // The entry is reached by index because a nested line may have made HistoList reallocate.
    // Testing history and not QuorvelDBG still completes the entry when a command switches the
    // mode off.
    if (history)
        HistoList[history - 1].reply = msg->reply.Text();
}

cWString SendRexxCmd(cWString const& line)
{
    cMBString bytes(line, cWString::eUTF8);
    RexxMsg msg;
    msg.line = bytes.Chars();
    GereRexxMsg(&msg);
    return cWString(msg.reply.Text(), cWString::eUTF8);
}

void SetLastRedoFonc(char const* word, char const* arguments)
{
    sgLastRedo = word ? word : "";
    sgLastRedo += ' ';
    sgLastRedo += arguments ? arguments : "";
    sgHasRedo = true;
}

char const* LastRedoFonc()
{
    // The pointer goes stale at the next SetLastRedoFonc or CloseRexxParse, so a caller that runs
    // commands while using it needs a copy.
    return sgHasRedo ? sgLastRedo.c_str() : nullptr;
}

void ExitEffect(int markChanged, int refresh)
{
    if (markChanged) {
        cHostPage const page = nHost::Page();
        nHost::FaitSizeUndo(0, 0, page.width, page.height);
    }
    ToolDry(0);
    if (refresh && nHost::FilterNeedRefresh())
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshDisplay();
}

void CloseRexxParse()
{
    if (QuorvelShape) {
        DeleteFShape(QuorvelShape);
        QuorvelShape = nullptr;
    }
    sgLastRedo.clear();
    sgLastRedo.shrink_to_fit();
    sgHasRedo = false;
}
