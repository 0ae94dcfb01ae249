#include "plugins/quorvel/qrvbudget.h"

#include <atomic>
#include <string>

namespace {

std::atomic<std::size_t> sgHeld{0};
// Reporting scopes of the run in progress on this thread.
thread_local int tgReporting = 0;

// What an allocation of n bytes takes from the system allocator: its header,
// rounded up to 16 bytes, 32 at the least.
std::size_t Charge(std::size_t n)
{
    std::size_t const c = (n + 8 + 15) & ~std::size_t(15);
    return c < 32 ? 32 : c;
}

} // namespace

char const* QRVTextTooLong()
{
    static std::string const text =
        "ERROR: string too long (more than " + std::to_string(nLimits::kScriptTextLength >> 20) + " MiB).";
    return text.c_str();
}

char const* QRVMemoryLimit()
{
    static std::string const text = "ERROR: script memory limit reached (" +
                                    std::to_string(nLimits::kScriptHeldBytes >> 20) + " MiB for the scripts running).";
    return text.c_str();
}

void QRVHold(std::size_t n)
{
    std::size_t const c = Charge(n);
    std::size_t held = sgHeld.load(std::memory_order_relaxed);
    do {
        if ((c > nLimits::kScriptHeldBytes || held > nLimits::kScriptHeldBytes - c) && tgReporting == 0)
            throw QRVLimitError(QRVMemoryLimit());
    } while (!sgHeld.compare_exchange_weak(held, held + c, std::memory_order_relaxed));
}

void QRVRelease(std::size_t n) noexcept
{
    sgHeld.fetch_sub(Charge(n), std::memory_order_relaxed);
}

std::size_t QRVHeld()
{
    return sgHeld.load(std::memory_order_relaxed);
}

QRVReporting::QRVReporting()
{
    ++tgReporting;
}

QRVReporting::~QRVReporting()
{
    --tgReporting;
}

QRVRunBudget::QRVRunBudget() : mSaved(tgReporting)
{
    tgReporting = 0;
}

QRVRunBudget::~QRVRunBudget()
{
    tgReporting = mSaved;
}
