// Script commands and scripts: the parser, the dispatcher's script line round
// trip, and the interpreter on loops, recursion and host command lines.
#include "plugins/quorvel/qrvbridge.h"
#include "plugins/quorvel/qrvprogram.h"
#include "pluginhost/dispatcher.h"
#include "pluginhost/pifilterinfo.h"
#include "pluginhost/rexxmsg.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A host record whose dispatcher is the host's own.
PIFilterInfo* Record()
{
    static PIFilterInfo* info = [] {
        auto* i = static_cast<PIFilterInfo*>(std::calloc(1, sizeof(PIFilterInfo)));
        i->filter.dispatcher = VLPICallBack;
        return i;
    }();
    return info;
}

// A script file in the temporary folder, written once per text.
std::string Script(std::string const& name, std::string const& text)
{
    char const* dir = std::getenv("TMPDIR");
    std::string const path = std::string(dir && *dir ? dir : "/tmp") + "/velmora-bench-" +
                             std::to_string(::getpid()) + "-" + name + ".qrv";
    std::ofstream(path) << text;
    return "\"" + path + "\"";
}

void BM_GereRexxMsg(benchmark::State& state, char const* line)
{
    for (auto _ : state) {
        RexxMsg msg;
        msg.line = line;
        GereRexxMsg(&msg);
        benchmark::DoNotOptimize(msg.reply.Text());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_GereRexxMsg, plain, "vl_nop hello world");
BENCHMARK_CAPTURE(BM_GereRexxMsg, unknown, "vl_nosuch 1 2 3");
BENCHMARK_CAPTURE(BM_GereRexxMsg, brackets, "[vl_nop a][vl_nosuch][vl_nop b]");

void BM_SendCmdRoundTrip(benchmark::State& state)
{
    std::vector<char> reply(kPIReplySize);
    char const* line = "vl_nop 10 20";
    for (auto _ : state) {
        intptr_t block[8] = {reinterpret_cast<intptr_t>(line), reinterpret_cast<intptr_t>(reply.data()),
                             intptr_t(reply.size())};
        benchmark::DoNotOptimize(VLPICallBack(&Record()->filter, kPISendCmd, block));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendCmdRoundTrip);

// Runs a script per iteration; items are the script lines run.
void RunScript(benchmark::State& state, std::string const& line, double linesPerRun)
{
    GlobalPiFilter = &Record()->filter;
    for (auto _ : state)
        if (QuorvelMain(line.c_str()) != 1)
            state.SkipWithError("the script failed");
    state.SetItemsProcessed(int64_t(double(state.iterations()) * linesPerRun));
}

void BM_ScriptLoop(benchmark::State& state)
{
    // 10^6 turns: the body line and the END line each turn.
    RunScript(state, Script("loop", "x = 0\nfor i = 1 to 1000000\nx = x + i*2\nend\n"), 2e6);
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond);

void BM_ScriptRecursion(benchmark::State& state)
{
    // fib(20): 21891 calls of 3 or 4 lines each.
    RunScript(state,
              Script("fib", "x = fib(20)\nfunction fib(n)\nif n < 2\nreturn n\nend\nreturn fib(n-1)+fib(n-2)\nend\n"),
              21891);
}
BENCHMARK(BM_ScriptRecursion)->Unit(benchmark::kMillisecond);

void BM_ScriptHostLines(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "vl_nop 10 20\n";
    RunScript(state, Script("nop", text), 1e5);
}
BENCHMARK(BM_ScriptHostLines)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void BM_ScriptHostLinesInALoop(benchmark::State& state)
{
    // 10^5 turns of a host line and the END line.
    RunScript(state, Script("nopLoop", "for i = 1 to 100000\nvl_nop 10 20\nend\n"), 2e5);
}
BENCHMARK(BM_ScriptHostLinesInALoop)->Unit(benchmark::kMillisecond);

} // namespace
