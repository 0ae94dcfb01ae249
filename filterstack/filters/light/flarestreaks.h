// Radial streaks: count rays of lengths drawn from seeded random numbers,
// their light falling off from the centre along the falloff curve.
#pragma once

#include "core/limits.h"
#include "core/random.h"
#include "filterstack/filters/light/flare.h"
#include "filterstack/filters/light/flarelook.h"

#include <array>

class cProfile;

namespace nFilterStack {

class cFlareStreaks : public cFlare {
public:
    // count is held in 1 .. nLimits::kFlareStreaks; base and variation are fractions of the size.
    cFlareStreaks(Pixel colour, double brightness, double size, double position, int blades, double shape,
                  double rotation, int count, int seed, int secondSeed, double base, double variation,
                  Pixel const& elementColour, cProfile const& falloff, double aspect);
    cFlareStreaks(Pixel colour, double brightness, double size, double position, int blades, double shape,
                  double rotation, int count, int seed, int secondSeed, double base, double variation,
                  cGradient const& gradient, cProfile const& falloff, double aspect);

    // Fills the length table from the seeds, then clips.
    bool PreRender(RGBABlock* dst) override;
    void Render(RGBABlock* dst, nField::eFieldPosition field) const override;

    int Count() const { return mCount; }
    double Length(int i) const { return mLengths[static_cast<size_t>(i)]; }

private:
    int mCount;
    int mSeed;
    int mSecondSeed;
    double mBase;
    double mVariation;
    RNG::MLCG mGenerator{0, 1};
    RNG::Uniform mUniform{&mGenerator, 0.0, 1.0};
    std::array<double, nLimits::kFlareStreaks> mLengths{};
    cFlareLook mLook;
};

} // namespace nFilterStack
