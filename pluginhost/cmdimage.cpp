// Script commands on image files: load and save the page, sequences and
// palettes, describe a file, the save mode, the alpha modes and the program's
// folders.
#include "colour/palette.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "formats/alphamode.h"
#include "formats/filemode.h"
#include "formats/imageinfo.h"
#include "formats/loadimage.h"
#include "platform/fastsavedir.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/pagecommands.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scriptdir.h"
#include "pluginhost/scriptfiles.h"
#include "pluginhost/scripthooks.h"
#include "project/editundo.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/filecommands.h"
#include "projectfile/sequenceload.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr std::size_t kPath = 4096;

// The alpha mode keywords, by mode number.
char const* const kAlphaWords[] = {"Guess", "PreMultiply", "NoPreMultiply", "NoAlpha", "AlphaOnly"};

// A mode number outside the table answers "Guess" instead of indexing past its five words.
char const* AlphaWord(eAlphaMode mode)
{
    return mode >= 0 && mode <= 4 ? kAlphaWords[mode] : "Guess";
}

// The mode whose keyword starts the text (case ignored), from first on; -1.
int AlphaKeyword(char const* text, int first)
{
    // The compare runs over the keyword's full length, so text may follow the keyword, but a
    // shortened one such as "Pre" does not match.
    for (int i = first; i <= 4; ++i)
        if (strncasecmp(text, kAlphaWords[i], std::strlen(kAlphaWords[i])) == 0)
            return i;
    return -1;
}

// Loads into the page that is already there. The load's own result becomes the result code of the
// reply, which carries no text; with no page nothing is loaded and the code stays -1.
int LoadPage(RexxMsg* msg, char* arguments)
{
    if (!*arguments) {
        ReplyFail(msg);
        return 0;
    }
    char name[kPath];
    char* rest = RexxReadWord(arguments, name, sizeof name);
    std::string const path = ScriptLocateFile(name);
    int result = -1;
    if (HImage.page)
        result = strcasecmp(rest, "stretch") == 0 ? GereLoadAndStretch(path.c_str(), HImage.page)
                                                  : GereLoad2(path.c_str(), HImage.page, 0);
    // A failed load changed nothing: the page is not marked as changed.
    ExitEffect(result >= 0 ? 1 : 0, 1);
    replyRexxCmd(msg, result, nullptr);
    return 0;
}

} // namespace

int CMDfileinfo(RexxMsg* msg, char* arguments)
{
    if (!*arguments) {
        ReplyFail(msg);
        return 0;
    }
    char name[kPath];
    RexxReadWord(arguments, name, sizeof name);
    ImageInfo info;
    // The answer for a file that is missing or cannot be described. The result code is 0 in that
    // case too, so a script has to look at the zeros to notice it.
    char text[48] = "0 0 0";
    std::string const path = ScriptLocateFile(name);
    if (GetCacheFileFullInfo(cWString(path.c_str(), cWString::eUTF8), &info) && info.kind >= 0)
        std::snprintf(text, sizeof text, "%d %d %d", info.width, info.height, info.frameCount);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDloadimage(RexxMsg* msg, char* arguments)
{
    return LoadPage(msg, arguments);
}

// The file name is a single word, found through the script file search. The empty path is tested
// before the load, so a name that was not found never reaches the palette reader.
int CMDloadpalette(RexxMsg* msg, char* arguments)
{
    if (!*arguments) {
        ReplyFail(msg);
        return 0;
    }
    char name[kPath];
    RexxReadWord(arguments, name, sizeof name);
    std::string const path = ScriptLocateFile(name);
    // A name not found or a file the load refuses is said, and fails the command.
    if (path.empty() || !LoadPaletteColorPicker(path.c_str())) {
        ReplyFail(msg);
        return 0;
    }
    ReplyNone(msg);
    return 0;
}

// Reads the file name first and then option words in free order, loads the sequence as a new
// layer, records one undo step and makes the layer current. The answer is the layer's length in
// images, or the text "-1".
int CMDloadsequence(RexxMsg* msg, char* arguments)
{
    if (!*arguments) {
        ReplyFail(msg);
        return 0;
    }
    char name[kPath];
    char* p = RexxReadWord(arguments, name, sizeof name);
    // Zero is the value of every option that is not given. A repeated order word replaces the
    // earlier one, so "lower upper" ends with order 2.
    int order = 0, stretch = 0, fix = 0, time = 0, preload = 0, first = 0, count = 0, numbers = 0;
    while (*p) {
        char word[64];
        p = RexxReadWord(p, word, sizeof word);
        // The first three letters decide, case ignored, so "low" and "lower" are the same option;
        // only the preload word needs four.
        if (strncasecmp(word, "low", 3) == 0)
            order = 1;
        else if (strncasecmp(word, "upp", 3) == 0)
            order = 2;
        else if (strncasecmp(word, "str", 3) == 0)
            stretch = 1;
        else if (strncasecmp(word, "fix", 3) == 0)
            fix = 1;
        else if (strncasecmp(word, "tim", 3) == 0)
            time = 1;
        else if (strncasecmp(word, "prel", 4) == 0)
            preload = 1;
        else if (word[0] >= '0' && word[0] <= '9' && numbers < 2) {
            // The first number is the first image and the second the count: "10 25" gives first 10
            // and count 25. A third number matches no branch and is dropped, as is "-5", which
            // does not begin with a digit.
            int const n = TextInt(word);
            (numbers++ == 0 ? first : count) = n < 0 ? 0 : n;
        }
    }
    cMultiProject* project = cMultiProject::Current();
    std::string const path = ScriptLocateFile(name);
    int const id = project ? RexxLoadSequence(path.c_str(), nField::eFieldOrder(order), stretch, fix, time, first,
                                              count, preload)
                           : 0;
    // An id of 0 means that nothing was loaded or that there is no project, and is not looked up.
    cLayer* layer = id ? PUFindLayerFromID(nullptr, id) : nullptr;
    if (!layer) {
        // This failure is sent as text with result code 0, unlike ReplyFail, which sends the code
        // -1 and no text.
        replyRexxCmd(msg, 0, "-1");
        return 0;
    }
    // The layer exists by now; opening and closing the stack around its record gives the undo step
    // its name.
    ULOpenStack();
    MakeUndoNewLayer(layer);
    ULCloseStack("Load Sequence");
    // project needs no test here: without one the id is 0 and the command has already returned.
    PUChangeCurrentLayer(layer, project->CurrentFrame());
    PURedrawInterface(false);
    PUGenerateDisplay(1);
    // Start and stop both belong to the layer, hence the added 1: images 10 to 34 make 25.
    ReplyInt(msg, layer->Stop() - layer->Start() + 1);
    return 0;
}

int CMDsaveimage(RexxMsg* msg, char* arguments)
{
    // The whole rest of the line is the path, so it may hold blanks without being split into
    // words.
    char const* path = RexxSkipBlanks(arguments);
    if (!*path) {
        ReplyFail(msg);
        return 0;
    }
    replyRexxCmd(msg, ScriptSavePage(path), nullptr);
    return 0;
}

int CMDsavemode(RexxMsg* msg, char* arguments)
{
    // Zeroed first, so the reply is an empty text if the scan writes nothing.
    char reply[1024] = {0};
    GoScanWMode(RexxSkipBlanks(arguments), reply, sizeof reply);
    replyRexxCmd(msg, 0, reply);
    return 0;
}

int CMDsavepalette(RexxMsg* msg, char* arguments)
{
    char const* path = RexxSkipBlanks(arguments);
    // The string made by ScriptPath lives until the whole condition is evaluated, so its c_str
    // stays valid during the save.
    if (*path && SavePaletteColorPicker(ScriptPath(path).c_str()))
        ReplyNone(msg);
    else
        ReplyFail(msg);
    return 0;
}

int CMDsavesequence(RexxMsg* msg, char* arguments)
{
    // The name is optional: an empty word hands the save a null pointer, not an empty path.
    char name[kPath];
    RexxReadWord(arguments, name, sizeof name);
    // A save that fails answers so (the save has said why).
    if (GereSaveSequence(*name ? ScriptPath(name).c_str() : nullptr))
        ReplyNone(msg);
    else
        ReplyFail(msg);
    return 0;
}

// Answers one of the program's folders in a single form: forward slashes and exactly one slash at
// the end. No keyword, or one that is not known, gives the resource folder.
int CMDgetpath(RexxMsg* msg, char* arguments)
{
    char const* p = RexxSkipBlanks(arguments);
    std::string path;
    if (RexxKeyword(p, "Temp", 4))
        path = FastSaveDir();
    else if (RexxKeyword(p, "Plugin", 6))
        path = nHost::PluginsDir();
    else if (RexxKeyword(p, "Quorvel", 6) || RexxKeyword(p, "Devevir", 6))
        path = QuorvelDir();
    else if (RexxKeyword(p, "Config", 6))
        path = nScript::ConfigHome();
    else
        path = nHost::ResourceDir();
    // All trailing separators go before one is added, so "/tmp//" becomes "/tmp/" and a bare "/"
    // comes back as "/".
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    path += '/';
    for (char& c : path)
        if (c == '\\')
            c = '/';
    replyRexxCmd(msg, 0, path.c_str());
    return 0;
}

int CMDgethostpath(RexxMsg* msg, char*)
{
    // The empty argument matches no keyword in CMDgetpath and so selects the resource folder. An
    // array is used because the parameter is a char*, to which a string literal does not convert.
    char none[] = "";
    return CMDgetpath(msg, none);
}

int CMDgettemppath(RexxMsg* msg, char*)
{
    char temp[] = "Temp";
    return CMDgetpath(msg, temp);
}

int CMDalphaloadmode(RexxMsg* msg, char* arguments)
{
    // Read before the change, because the reply names the old mode. Text that is no keyword
    // changes nothing, so the command without an argument is a plain query.
    eAlphaMode const before = GetAlphaLoadMode();
    int const mode = AlphaKeyword(RexxSkipBlanks(arguments), 0);
    if (mode >= 0)
        SetAlphaLoadMode(eAlphaMode(mode));
    replyRexxCmd(msg, 0, AlphaWord(before));
    return 0;
}

int CMDalphasavemode(RexxMsg* msg, char* arguments)
{
    eAlphaMode const before = GetAlphaSaveMode();
    // The search starts at 1, which leaves out "Guess": it can be set for loading but not for
    // saving.
    int const mode = AlphaKeyword(RexxSkipBlanks(arguments), 1);
    if (mode >= 0)
        SetAlphaSaveMode(eAlphaMode(mode));
    replyRexxCmd(msg, 0, AlphaWord(before));
    return 0;
}

int CMDimagetoclipboard(RexxMsg* msg, char*)
{
    ReplyNone(msg);
    return 0;
}

int CMDimagefromclipboard(RexxMsg* msg, char*)
{
    ReplyNone(msg);
    return 0;
}
