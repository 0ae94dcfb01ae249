// The emitter's list of live particles: one array per field in one store,
// the live slots kept away from both ends so either end can take a newcomer.
#include "filterstack/filters/particles/renderparticle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace nFilterStack {

cRenderParticle::cParticle cRenderParticle::cParticleList::Get(std::size_t slot) const
{
    cParticle p;
    auto at = [&](eColumn c) { return mColumns[c][slot]; };
    p.type = mTypes[slot];
    p.position = cPoint3D(at(kX), at(kY), at(kZ));
    p.velocity = cPoint3D(at(kVX), at(kVY), at(kVZ));
    p.age = at(kAge);
    p.life = at(kLife);
    p.weight = at(kWeight);
    p.friction = at(kFriction);
    p.motionRandomness = at(kMotionRandomness);
    p.follow = at(kFollow);
    p.bounce = at(kBounce);
    p.spin = at(kSpin);
    p.opacity = at(kOpacity);
    p.size = at(kSize);
    p.randomFraction = at(kRandomFraction);
    p.randomIndex = mRandomIndex[slot];
    return p;
}

void cRenderParticle::cParticleList::Set(std::size_t slot, cParticle const& p)
{
    double const values[kColumnCount] = {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y,
                                         p.velocity.z, p.age,        p.life,       p.weight,     p.friction,
                                         p.motionRandomness, p.follow, p.bounce,   p.spin,       p.opacity,
                                         p.size,       p.randomFraction};
    for (int c = 0; c < kColumnCount; ++c)
        mColumns[c][slot] = values[c];
    mTypes[slot] = p.type;
    mRandomIndex[slot] = p.randomIndex;
    mFlat = mFlat && p.motionRandomness == 0.0 && p.friction == 0.0 && p.follow == 0.0 && p.velocity.z == 0.0 &&
            p.position.z == 0.0 && !std::signbit(p.position.z);
    if (!mAny)
        mShared = p.type;
    else if (p.type != mShared)
        mMixed = true;
    mAny = true;
}

void cRenderParticle::cParticleList::Move(std::size_t from, std::size_t to)
{
    for (double* column : mColumns)
        column[to] = column[from];
    mTypes[to] = mTypes[from];
    mRandomIndex[to] = mRandomIndex[from];
}

bool cRenderParticle::cParticleList::MakeRoom(bool front)
{
    std::size_t const n = size();
    std::size_t capacity = mCapacity;
    if (capacity == 0 || n + 1 > capacity / 2)
        capacity = std::max<std::size_t>(2 * capacity, kPoolBlock);
    std::size_t begin = (capacity - n) / 2;
    if (capacity == mCapacity) {
        // Moved in place, three quarters of the room on the side that ran
        // out (where newcomers keep coming, the other end is where particles
        // die): the slots overlap, memmove keeps them right.
        std::size_t const quarter = (capacity - n) / 4;
        begin = front ? capacity - n - quarter : quarter;
        for (double* column : mColumns)
            std::memmove(column + begin, column + mBegin, n * sizeof(double));
        std::memmove(mTypes + begin, mTypes + mBegin, n * sizeof(cParticleType*));
        std::memmove(mRandomIndex + begin, mRandomIndex + mBegin, n * sizeof(int));
    } else {
        // Columns a few cache lines apart beyond the capacity: at a power-of-two
        // distance the same slot of every column would share a cache set.
        std::size_t const stride = capacity + 24;
        std::unique_ptr<double[]> store(new (std::nothrow) double[stride * kColumnCount]);
        std::unique_ptr<cParticleType*[]> types(new (std::nothrow) cParticleType*[capacity]);
        std::unique_ptr<int[]> indices(new (std::nothrow) int[capacity]);
        if (!store || !types || !indices)
            return false;
        for (int c = 0; c < kColumnCount; ++c) {
            double* column = store.get() + std::size_t(c) * stride;
            if (n)
                std::memcpy(column + begin, mColumns[c] + mBegin, n * sizeof(double));
            mColumns[c] = column;
        }
        if (n) {
            std::memcpy(types.get() + begin, mTypes + mBegin, n * sizeof(cParticleType*));
            std::memcpy(indices.get() + begin, mRandomIndex + mBegin, n * sizeof(int));
        }
        mStore = std::move(store);
        mTypeStore = std::move(types);
        mIndexStore = std::move(indices);
        mTypes = mTypeStore.get();
        mRandomIndex = mIndexStore.get();
        mCapacity = capacity;
    }
    mBegin = begin;
    mEnd = begin + n;
    return true;
}

// The slots the next newcomers will take are fetched while this one is
// written: births come one at a time, far apart.
void cRenderParticle::cParticleList::FetchSlot(std::size_t slot) const
{
    for (double* column : mColumns)
        __builtin_prefetch(column + slot, 1);
    __builtin_prefetch(mTypes + slot, 1);
    __builtin_prefetch(mRandomIndex + slot, 1);
}

bool cRenderParticle::cParticleList::push_front(cParticle const& p)
{
    if (mBegin == 0 && !MakeRoom(true))
        return false;
    --mBegin;
    Set(mBegin, p);
    constexpr std::size_t kAhead = 8;
    if (mBegin >= kAhead)
        FetchSlot(mBegin - kAhead);
    return true;
}

bool cRenderParticle::cParticleList::push_back(cParticle const& p)
{
    if (mEnd == mCapacity && !MakeRoom(false))
        return false;
    Set(mEnd, p);
    ++mEnd;
    constexpr std::size_t kAhead = 8;
    if (mEnd + kAhead < mCapacity)
        FetchSlot(mEnd + kAhead);
    return true;
}

} // namespace nFilterStack
