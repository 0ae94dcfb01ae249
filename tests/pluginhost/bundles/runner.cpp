// A plug-in that runs itself as a filter: PI_Parameters with "run" asks the
// host for a run over the images (code 130); every entry point reports through
// the host's warning service. Words of the line: "stop=N" makes PI_Start
// refuse image N, "fail=N" makes PI_Work fail on image N, "refresh" asks for
// a display refresh (code 138) while working. PI_Open names it Blur and
// registers two aliases.
#include "pluginhost/piinterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#define RUNNER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

int sgStop = -1, sgFail = -1, sgImage = 0;
bool sgRefresh = false;

intptr_t Call(PIFilter* filter, uintptr_t code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0)
{
    intptr_t block[16] = {a, b, c, d};
    return filter->dispatcher(filter, code, block);
}

void Tell(PIFilter* filter, char const* text)
{
    Call(filter, kPIWarning, reinterpret_cast<intptr_t>(text));
}

int Number(char const* line, char const* word)
{
    char const* at = std::strstr(line, word);
    return at ? std::atoi(at + std::strlen(word)) : -1;
}

} // namespace

RUNNER_EXPORT int PI_Open(PIFilter* filter)
{
    std::snprintf(filter->name, sizeof filter->name, "Blur");
    auto text = [](char const* s) { return reinterpret_cast<intptr_t>(s); };
    long const soft = long(Call(filter, kPICreateFilterAlias, text("Soft"), text("radius 2")));
    long const hard = long(Call(filter, kPICreateFilterAlias, text("/Hard"), text("radius 9")));
    long const broken = long(Call(filter, kPICreateFilterAlias, text("Broken"), 0));
    char answer[64];
    std::snprintf(answer, sizeof answer, "aliases %ld %ld %ld", soft, hard, broken);
    Tell(filter, answer);
    return 1;
}

RUNNER_EXPORT void PI_Close(PIFilter*) {}

RUNNER_EXPORT int PI_Parameters(PIFilter* filter, char* line)
{
    if (!line || std::strncmp(line, "run", 3) != 0)
        return 0;
    sgStop = Number(line, "stop=");
    sgFail = Number(line, "fail=");
    sgRefresh = std::strstr(line, "refresh") != nullptr;
    sgImage = 0;
    return int(Call(filter, kPIExecute));
}

RUNNER_EXPORT int PI_SequenceStart(PIFilter* filter, int count)
{
    char text[32];
    std::snprintf(text, sizeof text, "sequence %d", count);
    Tell(filter, text);
    return 1;
}

RUNNER_EXPORT int PI_Start(PIFilter* filter, double position, double step)
{
    char text[64];
    std::snprintf(text, sizeof text, "start %g %g", position, step);
    Tell(filter, text);
    return sgImage == sgStop ? (++sgImage, 0) : 1;
}

RUNNER_EXPORT int PI_Work(PIFilter* filter)
{
    Tell(filter, "work");
    if (sgRefresh)
        Call(filter, kPIUpdateDisplay, 0, 0, 9, 9);
    return sgImage++ == sgFail ? 0 : 1;
}

RUNNER_EXPORT void PI_Finish(PIFilter* filter)
{
    Tell(filter, "finish");
}

RUNNER_EXPORT void PI_SequenceFinish(PIFilter* filter)
{
    Tell(filter, "sequence finish");
}
