// The script interpreter's entry points and its small requester.
#include "plugins/quorvel/quorvelplugin.h"

#include "plugins/quorvel/qrvbridge.h"
#include "plugins/quorvel/qrvprogram.h"
#include "plugins/quorvel/vlcalls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

// Handle of the open requester, 0 when there is none. PI_Msg sets it on the opened message and
// clears it on the closing one; OpenQuorvelReq does not touch it.
intptr_t sgReq = 0;

namespace {

constexpr int kArgumentSize = 4096;

intptr_t sgLocalFile = 0;

struct Fallback {
    int number;
    char const* text;
};

char const kUsage[] =
    "Script name\xa7\n"
    "Script command :\n"
    "Draw a Dot : scriptname.qrv single x y\n"
    "Draw a Freehand : scriptname.qrv freehand x y button(0 or 1)\n"
    "Draw a Line : scriptname.qrv line x1 y1 x2 y2 button(0 or 1 )\n"
    "Draw a Rectangle : scriptname.qrv rectangle x1 y1 x2 y2 button(0 or 1 )\n"
    "Draw a Circle : scriptname.qrv circle x1 y1 r button(0 or 1 )\n"
    "Draw a Spline : scriptname.qrv spline x1 y1 x2 y2 x3 y3 button(0 or 1 )";

Fallback const kFallbacks[] = {
    {100, "Devevir"},
    {10000, "Devevir"},
    {10010, "Execute Image"},
    {10011, "Execute Sequence"},
    {10012, "Select"},
    {10015, "Enter command"},
    {10050, "Can't open requester !"},
    {10110, "Execute script on a single frame"},
    {10111, "Execute script over a sequence"},
    {10112, "Select a script"},
    {10113, kUsage},
};

// A text of "Devevir.loc", or its English fallback.
char const* Text(PIFilter* filter, int number)
{
    // An empty or null entry in the file counts as missing. A number absent from both sources
    // gives an empty text, so callers never get null.
    if (sgLocalFile) {
        char const* text = VLGetLocalString(filter, sgLocalFile, number);
        if (text && *text)
            return text;
    }
    for (Fallback const& f : kFallbacks)
        if (f.number == number)
            return f.text;
    return "";
}

void CopyText(char* to, std::size_t size, char const* from)
{
    // A text longer than size - 1 characters loses its tail, and the result is still terminated.
    // The two buffers must not overlap.
    std::snprintf(to, size, "%s", from ? from : "");
}

// Runs the argument buffer as a script command line.
int RunArgument(PIFilter* filter)
{
    GlobalPiFilter = filter;
    return QuorvelMain(filter->argument);
}

void AddGadgets(PIFilter* filter, intptr_t req)
{
    struct Gadget {
        int id, x, y, w;
        intptr_t flags;
        int label, info;
    };
    // The ids are those PI_Msg switches on, so both must change together. Label 0 shows the
    // current argument instead of a numbered text. The right edges line up: 9 + 432 and 361 + 80
    // both give 441.
    Gadget const gadgets[] = {
        {1, 9, 5, 432, kPIGadgetText, 0, 10113},
        {3, 361, 25, 80, kPIGadgetDialog | 1, 10012, 10112},
        {4, 9, 25, 140, kPIGadgetAction | 1, 10010, 10110},
        {2, 153, 25, 140, kPIGadgetAction | 1, 10011, 10111},
    };
    for (Gadget const& g : gadgets) {
        char const* label = g.label ? Text(filter, g.label) : filter->argument;
        VLAddButtonReq(filter, req, g.x, g.y, g.w, 0, g.id, g.flags, label);
        VLSetButtonInfoText(filter, req, g.id, Text(filter, g.info));
    }
}

// Gadget 3: asks the host for a script file and takes its path as the whole
// argument text.
void SelectScript(PIFilter* filter)
{
    std::string command = "vl_reqfile ";
    command += Text(filter, 10015);
    command += "||";
    command += filter->argument;
    command += "|*.qrv";
    char reply[kArgumentSize];
    reply[0] = 0;
    VLSendCmd(filter, command.c_str(), reply, sizeof reply);
    // The reply has its own buffer and the argument is overwritten only past this test, so a
    // cancelled request keeps the old command.
    if (std::strcmp(reply, "Cancel") == 0)
        return;
    CopyText(filter->argument, std::size_t(filter->argumentSize), reply);
    if (sgReq)
        VLChangeButtonReq(filter, sgReq, 1, kPIGadgetText, filter->argument);
}

} // namespace

int OpenQuorvelReq(PIFilter* filter)
{
    char x[256], y[256];
    VLReadUserString(filter, filter->name, "WIN_X", x, "none", sizeof x);
    VLReadUserString(filter, filter->name, "WIN_Y", y, "none", sizeof y);
    intptr_t flags = 0, px = 0, py = 0;
    // "none" marks a position that was never stored, which a 0 could not tell from a real
    // coordinate. If either one is missing, both are ignored and the default placement is
    // requested.
    if (std::strcmp(x, "none") == 0 || std::strcmp(y, "none") == 0)
        flags = kPIReqDefaultPos;
    else {
        px = std::atoi(x);
        py = std::atoi(y);
    }
    if (!VLOpenReq(filter, 450, 47, px, py, flags, Text(filter, 10000))) {
        VLWarning(filter, Text(filter, 10050));
        return 0;
    }
    return 1;
}

extern "C" {

PI_EXPORT int PI_Open(PIFilter* filter)
{
    sgLocalFile = VLOpenLocalFile(filter, "Devevir.loc", 0);
    // The name is set after the text file is opened, since it may come from there, and before the
    // user strings are read, since they are looked up under it.
    CopyText(filter->name, kPITextSize, Text(filter, 100));
    filter->flags = kPIHidden;
    filter->revision = 0;
    filter->version = 1;
    std::srand(unsigned(std::clock()));
    // An argument buffer already present is kept. A new one is zeroed, so it starts as an empty
    // text; if it can't be allocated, opening fails.
    if (!filter->argument) {
        filter->argument = static_cast<char*>(std::calloc(kArgumentSize, 1));
        if (!filter->argument)
            return 0;
        filter->argumentSize = kArgumentSize;
    }
    char open[256];
    VLReadUserString(filter, filter->name, "OPEN", open, "0", sizeof open);
    if (std::atoi(open) == 1)
        OpenQuorvelReq(filter);
    return 1;
}

PI_EXPORT void PI_Close(PIFilter* filter)
{
    // The requester goes first, because handling its closing message reads filter->argument, which
    // is freed next.
    if (sgReq)
        VLCloseReq(filter, sgReq);
    if (filter->argument) {
        std::free(filter->argument);
        filter->argument = nullptr;
    }
    if (sgLocalFile) {
        VLCloseLocalFile(filter, sgLocalFile);
        sgLocalFile = 0;
    }
}

PI_EXPORT void PI_About(PIFilter* filter)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s V%d,%d \nScript interpreter of the Quorvel language.", filter->name,
                  int(filter->version), int(filter->revision));
    VLWarning(filter, text);
}

PI_EXPORT int PI_Parameters(PIFilter* filter, char* line)
{
    if (line) {
        // The outer run's line comes back after a nested run, however it ends.
        struct Saved {
            PIFilter* filter;
            std::string bytes;
            // Copies back the whole buffer, bytes past the terminator included. It runs after
            // RunArgument's result is ready, so the nested run keeps its own line until it ends.
            ~Saved() { std::memcpy(filter->argument, bytes.data(), bytes.size()); }
        } saved{filter, std::string(filter->argument, std::size_t(filter->argumentSize))};
        CopyText(filter->argument, std::size_t(filter->argumentSize), line);
        return RunArgument(filter);
    }
    // An open requester is brought to the front instead of opening a second one, as sgReq holds a
    // single handle.
    if (sgReq) {
        VLReqToFront(filter, sgReq);
        return 1;
    }
    return OpenQuorvelReq(filter);
}

PI_EXPORT int PI_Msg(PIFilter* filter, int message, void* requester, intptr_t* data)
{
    intptr_t const req = reinterpret_cast<intptr_t>(requester);
    switch (message) {
    case kPIMsgOpened:
        sgReq = req;
        // The stored argument is read before AddGadgets runs, which shows it as the text gadget's
        // label.
        VLReadUserString(filter, filter->name, "ARG", filter->argument, "", 256);
        AddGadgets(filter, req);
        break;
    case kPIMsgClosing: {
        sgReq = 0;
        char text[32];
        char const* keys[3] = {"WIN_X", "WIN_Y", "OPEN"};
        // Words 0, 1 and 4 of data go to WIN_X, WIN_Y and OPEN in turn; without data each is
        // stored as 0. An OPEN of 1 makes the next PI_Open open the requester again.
        int const words[3] = {0, 1, 4};
        for (int i = 0; i < 3; ++i) {
            std::snprintf(text, sizeof text, "%d", data ? int(data[words[i]]) : 0);
            VLWriteUserString(filter, filter->name, keys[i], text);
        }
        VLWriteUserString(filter, filter->name, "ARG", filter->argument);
        break;
    }
    case kPIMsgGadgetUp:
        if (!data)
            break;
        switch (data[0]) {
        case 1:
            VLGetButtonString(filter, req, 1, filter->argument, filter->argumentSize - 1);
            break;
        // Gadget 2 leaves the run to the host, while gadget 4 calls the interpreter here at once
        // and drops its result.
        case 2:
            VLExecute(filter);
            break;
        case 3:
            SelectScript(filter);
            break;
        case 4:
            RunArgument(filter);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 1;
}

PI_EXPORT int PI_Start(PIFilter*, double, double)
{
    return 1;
}

PI_EXPORT int PI_Work(PIFilter* filter)
{
    // Runs whatever the argument holds at this call and returns the interpreter's result as its
    // own.
    return RunArgument(filter);
}

PI_EXPORT void PI_Finish(PIFilter*) {}

} // extern "C"
