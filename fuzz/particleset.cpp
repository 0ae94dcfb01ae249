// An old particle preset (".set") imported into a Particles filter from
// configuration text, then its engine built. Counts and numbers from the text
// must never drive an endless pass, an overrun or an undefined conversion; a
// long re-simulation ends on the break, raised after the input's budget.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "fuzzbreak.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace nFilterStack;
    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(config.LoadFile(&in));

    cFSFParticles filter(nullptr);
    filter.LoadSET(&config);
    cFuzzBreak stop;
    std::unique_ptr<cRenderParticle> engine(filter.BuildRenderer());
    engine->frameRate = 25.0;
    stop.Attach(*engine);
    cFuzzBreak::Reach(*engine, 0.08);
    return 0;
}
