// Which image an image source reads at a time, and what decides its images:
// a reader that keeps an image made from the source makes it again only when
// one of them changes.
#include "filterstack/imagesource.h"

#include "project/multiproject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// FNV-1a over whole 64-bit values.
struct cKey {
    std::uint64_t h = 14695981039346656037ull;
    void Add(std::uint64_t v)
    {
        // The bytes go in lowest first by shifting, and each step depends on the hash so far, so
        // the same values added in another order give another key.
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    void Add(double v)
    {
        // The bit pattern is hashed, not the number, so 0.0 and -0.0 give different keys although
        // they compare equal.
        std::uint64_t bits = 0;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof v);
        Add(bits);
    }
};

// A frame position as the lock truncates it, kept inside 64 bits.
std::uint64_t Whole(double position)
{
    // Only NaN differs from itself; it gets 0 because casting it to an integer is undefined.
    if (!(position == position))
        return 0;
    return std::uint64_t(std::int64_t(std::clamp(position, -4.0e18, 4.0e18)));
}

} // namespace

// Works out which part of the range t falls in and looks at that part's behaviour. With offset 0,
// start 10 and length 5, t = 12 gives r = 2, inside; t = 15 gives r = 5, already past the end, so
// mPostBehavior decides.
bool cImageSource::RandomAt(double t) const
{
    // This behaviour returns before the range is looked at, so the settings for before and after
    // it have no say.
    if (mBehavior == 6)
        return false;
    double const L = SrcLength();
    if (L <= 0)
        return false;
    double const r = mOffset + t - SrcStart();
    if (r >= 0 && r < L)
        return mBehavior == 3;
    return r >= L ? mPostBehavior == 4 : mPreBehavior == 4;
}

std::optional<std::uint64_t> cImageSource::FrameKey(bool keepFields) const
{
    cResolved const r = Resolve();
    cKey key;
    key.Add(std::uint64_t(r.kind));
    // The field an interlaced render takes from a whole frame: the time's half.
    if (mRenderFieldOrder != 0 && !keepFields)
        key.Add(Whole(2 * mTime + 0.0001) & 1u);
    if (r.kind == cResolved::kOtherProject) {
        double const rate = mRenderRate > 0 ? mRenderRate : 30.0;
        // The render time becomes a frame of the other project: time 15 at 30 frames a second is
        // frame 12 of a project at 24.
        double const converted = mTime * r.project->mFrameRate / rate;
        if (RandomAt(converted) || RandomAt(converted + 0.5))
            return std::nullopt;
        // Doubling before truncation keeps the half frame: 12.0 and 12.2 both give 24, 12.5 gives
        // 25.
        key.Add(Whole(2 * SrcPosition(converted)));
        if (keepFields && mRenderFieldOrder != 0)
            key.Add(Whole(2 * SrcPosition(converted + 0.5)));
        return key.h;
    }
    // The remaining kinds add no position, so their key stays the same at every time apart from
    // the field bit above.
    bool const timed = r.kind == cResolved::kOneLayer || r.kind == cResolved::kBrushAnim ||
                       (mType == kComposite && r.kind == cResolved::kCurrent);
    if (timed) {
        if (RandomAt(mTime))
            return std::nullopt;
        key.Add(Whole(SrcPosition(mTime)));
    }
    return key.h;
}

// The time is left out on purpose of the key's values, so moving through the frames does not
// change the stamp; FrameKey covers that part.
std::uint64_t cImageSource::Stamp() const
{
    cKey key;
    key.Add(std::uint64_t(std::int64_t(mType)));
    key.Add(std::uint64_t(std::int64_t(mLayerID)));
    key.Add(std::uint64_t(std::int64_t(mOffset)));
    key.Add(std::uint64_t(std::int64_t(mPreBehavior)));
    key.Add(std::uint64_t(std::int64_t(mBehavior)));
    key.Add(std::uint64_t(std::int64_t(mPostBehavior)));
    key.Add(std::uint64_t(mFlipX) | std::uint64_t(mFlipY) << 1);
    key.Add(mRenderAspect);
    key.Add(std::uint64_t(std::int64_t(mRenderFieldOrder)));
    key.Add(mRenderRate);
    for (int i = 0; i < mPath.Length(); ++i)
        key.Add(std::uint64_t(mPath.Chars()[i]));
    key.Add(std::uint64_t(std::int64_t(mFrameList.Count())));
    for (int i = 0; i < mFrameList.Count(); ++i)
        key.Add(std::uint64_t(std::int64_t(mFrameList[i])));
    cResolved const r = Resolve();
    key.Add(std::uint64_t(r.kind));
    if (r.project) {
        key.Add(std::uint64_t(std::int64_t(r.project->mID)));
        key.Add(r.project->mEdits);
    }
    if (cMultiProject const* current = cMultiProject::Current()) {
        key.Add(std::uint64_t(std::int64_t(current->mID)));
        key.Add(current->mEdits);
    }
    // The layer goes in by its address, so a stamp means something only within the running
    // process.
    if (r.layer)
        key.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(r.layer)));
    return key.h;
}
