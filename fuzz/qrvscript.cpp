// Scripts (.qrv): the reader, its checks and a run of the interpreter, which the
// host ends with a user break after a bounded number of lines. Host command lines
// are answered with an echo; includes name files of the input's own folder.
#include "fuzzinput.h"
#include "pluginhost/piinterface.h"
#include "plugins/quorvel/qrvbridge.h"
#include "plugins/quorvel/qrvprogram.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kSteps = 2000;
int sgSteps = 0;

intptr_t Dispatch(PIFilter*, uintptr_t code, intptr_t* block)
{
    switch (code) {
    case kPIWorkTrace:
        return ++sgSteps > kSteps ? 1 : 0;
    case kPISendCmd: {
        char const* line = reinterpret_cast<char const*>(block[0]);
        char* buffer = reinterpret_cast<char*>(block[1]);
        if (!line || !buffer || block[2] <= 0)
            return 0;
        std::size_t const n = std::min(std::strlen(line), std::size_t(block[2] - 1));
        std::memcpy(buffer, line, n);
        buffer[n] = 0;
        return intptr_t(n + 1);
    }
    default:
        return 0;
    }
}

PIFilter* Host()
{
    static PIFilter filter = [] {
        PIFilter f;
        std::memset(&f, 0, sizeof f);
        f.hostVersion = kPIHostVersion;
        f.dispatcher = Dispatch;
        return f;
    }();
    return &filter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzNamedFile file("qrv");
    std::string const& path = file.Write(data, size);
    GlobalPiFilter = Host();
    SetUserBreakPoll(0);
    sgSteps = 0;
    QuorvelMain(("\"" + path + "\" fuzz").c_str());
    QRVMessages().Clear();
    return 0;
}
