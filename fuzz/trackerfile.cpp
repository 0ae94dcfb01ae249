// Tracker settings files (".trk"): a sectioned text of numbers. Whatever they
// hold, a tracking step with them stays within its blocks.
#include "fuzzblock.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "keyframes/pixeltrackengine.h"
#include "keyframes/trackerfile.h"
#include "raster/rgbablock.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig store;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(store.LoadFile(&in));
    Tracker t;
    if (!ReadTrackerSettings(store, t))
        return 0;
    RGBABlock image(16, 12, true);
    for (int i = 0; i < 16 * 12; ++i)
        image.pixels[i] = Pixel(i * 2654435761u);
    cMotionParam state(t, image.width, image.height);
    CopyRef(&image, state.reference, state.x - state.refW / 2, state.y - state.refH / 2, 1.0);
    state.MotionDo(&image, t.SubPixel, t.Channel, 100, t.Reference);
    return 0;
}
