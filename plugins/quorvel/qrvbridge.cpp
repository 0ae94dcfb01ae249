#include "plugins/quorvel/qrvbridge.h"

#include "plugins/quorvel/vlcalls.h"

#include <ctime>
#include <vector>

PIFilter* GlobalPiFilter = nullptr;

namespace {

long long sgBreakPollMs = 50; // between two questions to the host about a user break
long long sgNextPoll = 0;     // CLOCK_MONOTONIC milliseconds

long long NowMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The reply buffer, made once. The host fills it only after the command (and
// any run nested inside it) has finished, so nested runs can share it.
std::vector<char>& ReplyBuffer()
{
    static std::vector<char> buffer(kPIReplySize);
    return buffer;
}

} // namespace

void Warn(char const* text)
{
    VLWarning(GlobalPiFilter, text);
}

int Demand(char* question, char* first, char* second)
{
    return int(VLDemand(GlobalPiFilter, question, first, second));
}

int ExecuteDde(char const* line, QRVString& result)
{
    std::vector<char>& reply = ReplyBuffer();
    reply[0] = 0;
    if (VLSendCmd(GlobalPiFilter, line, reply.data(), intptr_t(reply.size())) != 0)
        result = reply.data();
    return 0;
}

int TestUserBreak()
{
    long long const now = NowMs();
    if (sgBreakPollMs > 0 && now < sgNextPoll)
        return 0;
    sgNextPoll = now + sgBreakPollMs;
    return VLWorkTrace(GlobalPiFilter, -1, -1) != 0;
}

void ResetUserBreakClock()
{
    sgNextPoll = 0;
}

void SetUserBreakPoll(long long ms)
{
    sgBreakPollMs = ms < 0 ? 0 : ms;
}

int GereConnect(char const*)
{
    return 1;
}

void FinirDde() {}
