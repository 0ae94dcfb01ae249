/*
 * Turns two seeds into a repeatable stream of 32-bit values and builds doubles from pairs of them.
 * Reset derives both states from the seeds, and AsLong steps each state and returns their adjusted
 * difference. Changing a constant or the order of draws changes the sequences that follow.
 */
#include "core/random.h"

#include <cstring>

namespace RNG {

const int32_t sgSeedTable[32] = {
    -1110685723, 1420731485,  -334628775,  -628857989,  -926495921,  894913281,  673581949,  218627519,
    -1616187728, 1631441257,  1558370328,  -2051414266, -1423676965, -637357860, 1170607470, -1794800,
    1915027107,  -110604343,  -58793868,   845998378,   913118133,   397059889,  -343693707, 2004994866,
    1321716013,  2132309281,  754140852,   -1391251185, -1197670613, 303451617,  -1469770099, 850750687,
};

namespace {

// Wrapping 32-bit arithmetic: computed unsigned, read back as signed.
inline int32_t Wrap(uint32_t v)
{
    return static_cast<int32_t>(v);
}

// Seeds 0 to 31 return their table entry itself. The lowest seed, -2147483648, becomes -87, then
// 87, and is XORed with entry 23 (87 & 31).
int32_t StartState(int32_t s)
{
    if (s < 0) {
        s += 2147483561;  // cannot overflow: s is negative
        if (s < 0)
            s = -s;
    }
    if (s <= 31)
        return sgSeedTable[s];
    return s ^ sgSeedTable[s & 31];
}

// One step of a multiplicative generator, k being the remainder of state / q.
int32_t Step(int32_t state, uint32_t a, uint32_t q, uint32_t r, uint32_t m)
{
    const int32_t k = state % static_cast<int32_t>(q);
    const uint32_t uk = static_cast<uint32_t>(k);
    const uint32_t low = static_cast<uint32_t>(state) - q * uk;
    // With the first generator's constants, state 1 gives k = 1 and low = -53667, so next is
    // -2147443549, and adding m makes it 40014.
    int32_t next = Wrap(a * low - r * uk);
    if (next < 0)
        next = Wrap(static_cast<uint32_t>(next) + m);
    return next;
}

} // namespace

double Rng::AsDouble()
{
    uint64_t bits;
    const double one = 1.0;
    std::memcpy(&bits, &one, sizeof bits);
    bits |= static_cast<uint32_t>(AsLong());
    // The mask drops the upper 12 bits of this draw, so the exponent of 1.0 survives and d lies in
    // [1, 2).
    bits |= (static_cast<uint64_t>(static_cast<uint32_t>(AsLong())) << 32) & smDoubleMantissa;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d - 1.0;
}

MLCG::MLCG(int32_t seed1, int32_t seed2) : mSeed1(seed1), mSeed2(seed2)
{
    Reset();
}

void MLCG::Reset()
{
    mState1 = StartState(mSeed1) % 2147483561 + 1;
    mState2 = StartState(mSeed2) % 2147483397 + 1;
}

int32_t MLCG::AsLong()
{
    mState1 = Step(mState1, 40014u, 53668u, 12211u, 2147483563u);
    mState2 = Step(mState2, 40692u, 52774u, 3791u, 2147483399u);
    int32_t z = Wrap(static_cast<uint32_t>(mState1) - static_cast<uint32_t>(mState2));
    if (z <= 0)
        z = Wrap(static_cast<uint32_t>(z) + 2147483562u);
    return z;
}

// Costs one pair of steps per skipped value; the constants must match those in AsLong.
void MLCG::Discard(uint64_t count)
{
    // The two states are independent chains: stepped side by side, without the draws.
    int32_t s1 = mState1, s2 = mState2;
    for (uint64_t i = 0; i < count; ++i) {
        s1 = Step(s1, 40014u, 53668u, 12211u, 2147483563u);
        s2 = Step(s2, 40692u, 52774u, 3791u, 2147483399u);
    }
    mState1 = s1;
    mState2 = s2;
}

} // namespace RNG
