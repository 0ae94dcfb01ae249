// Seeded, reproducible pseudo-random numbers: generators of raw 32-bit values (Rng) and
// distributions over them (Random). Nothing here locks: one thread draws from a generator.
#pragma once

#include <cstdint>

namespace RNG {

// Seed words picked by the low five bits of a seed.
extern const int32_t sgSeedTable[32];

class Rng {
public:
    virtual ~Rng() = default;
    // Restarts the sequence from the seeds.
    virtual void Reset() = 0;
    // The next raw value.
    virtual int32_t AsLong() = 0;
    // A double in [0, 1): 32 fraction bits from one draw, 20 from the next.
    double AsDouble();

    // The 52 fraction bits of a double.
    static constexpr uint64_t smDoubleMantissa = 0x000FFFFFFFFFFFFFull;
};

// The combined multiplicative generator of the effects. All its arithmetic wraps at 32 bits.
class MLCG : public Rng {
public:
    MLCG(int32_t seed1, int32_t seed2);
    ~MLCG() override = default;
    void Reset() override;
    int32_t AsLong() override;
    // Moves on as count calls of AsLong would.
    void Discard(uint64_t count);

    int32_t State1() const { return mState1; }
    int32_t State2() const { return mState2; }

    // New seeds take effect at the next Reset.
    int32_t mSeed1;
    int32_t mSeed2;

private:
    int32_t mState1 = 0;
    int32_t mState2 = 0;
};

// A distribution over a generator it does not own.
class Random {
public:
    explicit Random(Rng* generator) : mGenerator(generator) {}
    virtual ~Random() = default;
    virtual double operator()() = 0;
    virtual double Double() = 0;

    Rng* Generator() const { return mGenerator; }

protected:
    Rng* mGenerator;
};

// low + (high - low) * AsDouble(): [low, high), or (high, low] when high < low.
class Uniform : public Random {
public:
    Uniform(Rng* generator, double low, double high)
        : Random(generator), mLow(low), mHigh(high), mDelta(high - low)
    {
    }
    ~Uniform() override = default;
    double operator()() override { return mLow + mDelta * mGenerator->AsDouble(); }
    double Double() override { return mLow + mDelta * mGenerator->AsDouble(); }

    void SetRange(double low, double high)
    {
        mLow = low;
        mHigh = high;
        mDelta = high - low;
    }
    double Low() const { return mLow; }
    double High() const { return mHigh; }

private:
    double mLow;
    double mHigh;
    double mDelta;
};

} // namespace RNG
