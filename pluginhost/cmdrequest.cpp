// Script commands that ask the user in a modal requester and reply the answer:
// a choice from a list, a file, a text, a question, a number or an angle; and
// the warning. A cancelled requester replies "Cancel".
#include "core/mbstring.h"
#include "core/limits.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/pagecommands.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "projectfile/filebrowser.h"
#include "requester/numberrequest.h"
#include "requester/popup.h"
#include "requester/textrequest.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The fields of the text cut at every "|" (at most max fields; the last one
// keeps the rest of the text when keepRest).
std::vector<std::string> Fields(char const* p, std::size_t max, bool keepRest)
{
    // With max 2, "a|b|c" gives "a" and "b|c" when keepRest is set, but "a" and "b" when it is
    // not, the rest being dropped. An empty text still gives one empty field, so CMDrequest can
    // use fields[0] without a test.
    std::vector<std::string> fields;
    while (fields.size() < max) {
        char const* bar = std::strchr(p, '|');
        if (!bar || (keepRest && fields.size() + 1 == max)) {
            fields.emplace_back(p);
            break;
        }
        fields.emplace_back(p, std::size_t(bar - p));
        p = bar + 1;
    }
    return fields;
}

// A backslash followed by n is a line break; at most max bytes are kept.
std::string LineBreaks(std::string const& text, std::size_t max)
{
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < max; ++i) {
        // The break counts as one byte towards max though it takes two in the text. A backslash
        // before another character, or at the very end, is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

cWString Wide(std::string const& text)
{
    return cWString(text.c_str(), cWString::eUTF8);
}

enum class eNumber { Int, Real, Angle };

// Three numbers come before the title: "5 0 10 Size" starts the value at 5, hands 0 and 10 to the
// requester and titles it "Size". Whole numbers are taken from args and reals from argf, both
// filled by the one read. A requester answers 0 when accepted; otherwise the text already
// formatted is dropped for "Cancel".
int NumberRequest(RexxMsg* msg, char* arguments, eNumber kind)
{
    if (!*arguments) {
        ReplyFail(msg);
        return 0;
    }
    char const* title = RexxSkipBlanks(RexxReadNumbers(arguments, 3));
    char text[64];
    int result = 1;
    if (kind == eNumber::Int) {
        int value = args[0];
        result = HIntRequest(title, &value, args[1], args[2]);
        std::snprintf(text, sizeof text, "%d", value);
    } else {
        double value = argf[0];
        result = kind == eNumber::Real ? HDoubleRequest(title, &value, argf[1], argf[2])
                                       : HAngleRequest(title, &value, argf[1], argf[2]);
        FormatShortReal(text, sizeof text, value);
    }
    replyRexxCmd(msg, 0, result == 0 ? text : "Cancel");
    return 0;
}

} // namespace

// The reply is the item's place, counted from 0, and its text: choosing the second of "a|b" gives
// "1 b". An empty list replies "-1" without showing a menu; a menu left without a choice replies
// "-1 Cancel".
int CMDlistrequest(RexxMsg* msg, char* arguments)
{
    char const* p = RexxSkipBlanks(arguments);
    std::vector<std::string> items;
    if (*p) {
        items = Fields(p, nLimits::kRequestItems + 1, false);
        if (items.size() > nLimits::kRequestItems)
            items.resize(nLimits::kRequestItems);
        // A bar at the very end makes no further item.
        if (items.size() > 1 && items.back().empty() && p[std::strlen(p) - 1] == '|')
            items.pop_back();
    }
    if (items.empty()) {
        replyRexxCmd(msg, 0, "-1");
        return 0;
    }
    // One entry more than the items: the last stays a default Pop after the real ones. The entries
    // point into the strings of items, so items must not change while the menu is in use.
    std::vector<Pop> menu(items.size() + 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        menu[i] = Pop{};
        menu[i].text = items[i].data();
        menu[i].colour = 0;
        menu[i].id = std::int32_t(i);
        menu[i].flags = kPopNotPath;
    }
    menu.back() = Pop{};
    Pop const* chosen = PopUp(menu.data(), 0);
    std::string reply;
    if (chosen && chosen->id >= 0 && std::size_t(chosen->id) < items.size())
        reply = std::to_string(chosen->id) + " " + items[std::size_t(chosen->id)];
    else
        reply = "-1 Cancel";
    replyRexxCmd(msg, 0, reply.c_str());
    return 0;
}

// The fields are title, folder, file and pattern. A ">" before the title asks for a file to load;
// "<" or no sign does not. The sign is cut off before the title is shown.
int CMDreqfile(RexxMsg* msg, char* arguments)
{
    std::vector<std::string> fields = Fields(RexxSkipBlanks(arguments), 4, false);
    // Missing fields become empty texts, so the indexes 0 to 3 below exist.
    fields.resize(4);
    std::string title = fields[0];
    bool const forLoad = !title.empty() && title[0] == '>';
    if (!title.empty() && (title[0] == '>' || title[0] == '<'))
        title.erase(0, 1);
    std::string const& folder = fields[1];
    std::string const& file = fields[2];
    std::string path;
    // A file alone is used as written; "/tmp" with "a.png" gives "/tmp/a.png".
    if (folder.empty())
        path = file;
    else if (!file.empty())
        path = folder + "/" + file;
    else if (folder[0] == '/')
        path = folder;
    else
        // A relative folder lies under the resource folder.
        path = std::string(nHost::ResourceDir()) + "/" + folder;
    cFileBrowser browser;
    browser.Path(Wide(path));
    cFileBrowser::cPattern pattern;
    pattern.name = Wide(fields[3]);
    pattern.pattern = Wide(fields[3]);
    browser.Pattern(pattern);
    browser.Title(Wide(title));
    if (browser.Open(forLoad)) {
        cMBString const chosen(browser.Path(), cWString::eUTF8);
        replyRexxCmd(msg, 0, chosen.Chars());
    } else {
        replyRexxCmd(msg, 0, "Cancel");
    }
    return 0;
}

int CMDreqnum(RexxMsg* msg, char* arguments)
{
    return NumberRequest(msg, arguments, eNumber::Int);
}

int CMDreqfloat(RexxMsg* msg, char* arguments)
{
    return NumberRequest(msg, arguments, eNumber::Real);
}

int CMDreqangle(RexxMsg* msg, char* arguments)
{
    return NumberRequest(msg, arguments, eNumber::Angle);
}

int CMDreqstring(RexxMsg* msg, char* arguments)
{
    std::vector<std::string> fields = Fields(RexxSkipBlanks(arguments), 2, false);
    fields.resize(2);
    // One character more than strncpy may fill, all zero at the start, so a text cut at the limit
    // still ends in a zero.
    std::vector<char> text(nLimits::kTextRequestChars + 1, 0);
    std::strncpy(text.data(), fields[1].c_str(), nLimits::kTextRequestChars);
    if (HTextRequest(fields[0].c_str(), text.data(), nLimits::kTextRequestChars) == 0)
        replyRexxCmd(msg, 0, text.data());
    else
        replyRexxCmd(msg, 0, "Cancel");
    return 0;
}

int CMDrequest(RexxMsg* msg, char* arguments)
{
    // The last label keeps its bars: "Q|A|B|C" asks "Q" with the labels "A" and "B|C".
    std::vector<std::string> fields = Fields(RexxSkipBlanks(arguments), 3, true);
    std::string const message = LineBreaks(fields[0], 4095);
    std::string first, second;
    if (fields.size() > 1)
        first = fields[1].substr(0, 255);
    if (fields.size() > 2)
        second = fields[2].substr(0, 255);
    // A label that was not given is passed as null, a given but empty one as an empty text.
    bool const yes = HDemande(message.c_str(), fields.size() > 1 ? first.c_str() : nullptr,
                              fields.size() > 2 ? second.c_str() : nullptr);
    ReplyInt(msg, yes ? 1 : 0);
    return 0;
}

int CMDwarn(RexxMsg* msg, char* arguments)
{
    std::string const text = LineBreaks(RexxSkipBlanks(arguments), 65535);
    HWarn(text.c_str());
    ReplyNone(msg);
    return 0;
}
