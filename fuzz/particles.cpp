// A Particles filter read from configuration text (its emitters and particle
// types with their values, and a frame rate, [Fuzz] rate), then its engine
// built, advanced and drawn. Counts and values from the text must never drive
// an endless or overrunning pass; a long re-simulation ends on the break,
// raised after the input's budget of work.
// The readers' answers are let go: the harness looks for faults, not results.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/filesystempath.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/rendercontext.h"
#include "fuzzbreak.h"
#include "raster/rgbablock.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace nFilterStack;
    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(config.LoadFile(&in));

    cFSFParticles filter(nullptr);
    (void)filter.Load(&config, cFileSystemPath(), L"Filter");
    double const rate = config.Get(cWString(L"Fuzz"), cWString(L"rate"), 25.0);
    cFuzzBreak stop;
    std::unique_ptr<cRenderParticle> engine(filter.BuildRenderer());
    engine->frameRate = rate;
    stop.Attach(*engine);
    RGBABlock image(32, 24, true);
    for (double t : {0.2, 0.4, 0.1}) {
        cFuzzBreak::Reach(*engine, t);
        engine->Render(&image, false, nField::kFrame);
    }
    RGBABlock src(32, 24, true);
    cRenderContext context(32, 24, rate, 1.0, nField::kLowerFirst, 0, 4, 3, 1.0, false);
    stop.Watch(&context.abort);
    filter.BeginRenderRange(0, 4);
    if (cRenderParticle* ranged = filter.Engine())
        stop.Attach(*ranged);
    filter.Render(&src, &image, context);
    filter.EndRenderRange(0, 4);
    stop.Unwatch(&context.abort);
    return 0;
}
