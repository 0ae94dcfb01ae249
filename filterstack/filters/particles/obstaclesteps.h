// The obstacle each particle step collides with: the obstacle image at the
// frame the step leads to, as a render of that frame prepares it (the pass's
// field of an interlaced render), whichever way the frame is reached. A step
// ending at frame time e belongs to frame ceil(e), or in an interlaced render
// to the first field of frame e or the second field of frame e - 0.5. A
// source that is the frame's own picture (the input, the current image) is
// the render's input at the frame rendered and the current layer's picture at
// the others, which a catch-up from an earlier frame passes. The image is
// made again only when the source gives another one (its frame key changes),
// so that a catch-up over frames of one held image reads it once.
#pragma once

#include "filterstack/imagesource.h"
#include "raster/field.h"

#include <cstdint>
#include <memory>
#include <optional>

struct RGBABlock;

namespace nFilterStack {

class cObstacleSteps {
public:
    struct cFrame {
        // The frame's size and rate.
        int width = 0;
        int height = 0;
        double rate = 25.0;
        // Two passes a frame (the fields half a frame apart), each with its field.
        bool twoPasses = false;
        nField::eFieldPosition fields[2] = {nField::kFrame, nField::kFrame};
        // As LockImageSourceBlock takes it.
        bool keepFields = true;
        // The frame rendered, whose picture the input is.
        double current = 0;
    };

    // The source as the render has set it; `input` is the filter's input (the
    // source's own kind), `target` the block the obstacle is made in, of the
    // frame's size (borrowed; null: one of its own, made when first needed).
    cObstacleSteps(cImageSource const& source, RGBABlock const* input, cFrame const& frame, RGBABlock* target);
    ~cObstacleSteps();
    cObstacleSteps(cObstacleSteps const&) = delete;
    cObstacleSteps& operator=(cObstacleSteps const&) = delete;

    // The obstacle of the step ending at engine time `time` (seconds); null
    // when the source gives no image.
    RGBABlock const* At(double time);
    // The same for the engine's reader (data: this object).
    [[nodiscard]] static RGBABlock const* Read(void* data, double time);
    // Obstacle images made so far.
    int Made() const { return mMade; }

private:
    // Makes the obstacle of the source's time (of that frame for a source
    // that is the frame's own picture), the pass's field, in the target.
    bool Make(int pass, double frame);

    cImageSource mSource;
    RGBABlock const* mInput;
    cFrame mFrame;
    RGBABlock* mTarget;
    std::unique_ptr<RGBABlock> mOwned;
    bool mHeld = false;
    bool mValid = false;
    double mHeldFrame = 0;
    int mHeldPass = 0;
    std::optional<std::uint64_t> mHeldKey;
    int mMade = 0;
};

} // namespace nFilterStack
