// What the colour mixers need of the folders above colour/: the current
// configuration's folder and the tool framework's brush dab. The shell installs
// them at start-up (SetMixerHooks); until then there is no mixers folder (no
// mixer is read or written) and no mixer brush (strokes paint nothing).
#pragma once

#include <string>

class cProfile;
struct MaskBlock;

struct cMixerHooks {
    // The current configuration's folder, without a trailing "/"; empty for none.
    std::string (*configHome)() = nullptr;
    // The smooth brush dab of the profile (heap mask, the caller frees it), null
    // when it cannot be made.
    MaskBlock* (*makeShape)(cProfile* profile, double gain, double radius, double aspect, double angle,
                            double pixelAspect) = nullptr;
};

void SetMixerHooks(cMixerHooks const& hooks);

namespace nMixerHooks {
std::string ConfigHome();
MaskBlock* MakeShape(cProfile* profile, double gain, double radius, double aspect, double angle,
                     double pixelAspect);
} // namespace nMixerHooks
