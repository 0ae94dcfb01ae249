#include "formats/alphamode.h"

#include <atomic>

namespace {
std::atomic<std::int32_t> sgLoadMode{Guess};
} // namespace

eAlphaMode SetAlphaLoadMode(eAlphaMode mode)
{
    return eAlphaMode(sgLoadMode.exchange(mode));
}

eAlphaMode GetAlphaLoadMode()
{
    return eAlphaMode(sgLoadMode.load());
}
