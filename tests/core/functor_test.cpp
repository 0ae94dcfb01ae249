/*
 * Checks that the cFunctor types call free functions and member functions, pass arguments and
 * results through, and compare by what they call. Free functions count in the global sTicks and
 * members in mHits of their object. sTicks outlives a test, so the tests that read it set it to 0
 * first.
 */
#include "core/array.h"
#include "core/functor.h"

#include <gtest/gtest.h>

namespace {

int sTicks = 0;
void Tick() { ++sTicks; }
// The step of 100 makes a call to the wrong function visible in the total.
void Tock() { sTicks += 100; }
double Twice(double x) { return 2 * x; }

struct Base {
    virtual ~Base() = default;
    virtual void Hit() { mHits += 1; }
    int Value() const { return mHits; }
    void Add(int a, int b) { mHits += a * b; }
    void Three(int a, int b, int c) { mHits += a + b + c; }
    double Scale(double x) { return x * mHits; }
    void Set(double v) { mHits = int(v); }
    int mHits = 0;
};

struct Derived : Base {
    void Hit() override { mHits += 10; }
};

} // namespace

TEST(Functor, CallsPlainFunctionsAndMembersVirtualIncluded)
{
    sTicks = 0;
    cFunctor0 tick(&Tick);
    tick();
    EXPECT_EQ(sTicks, 1);

    Derived d;
    Base* b = &d;
    cFunctor0 hit(b, &Base::Hit);
    hit(); // reaches the override
    EXPECT_EQ(d.mHits, 10);

    cFunctor0r<int> value(&d, &Base::Value);
    EXPECT_EQ(value(), 10);
    // From 10, Add brings 3 * 4 and Three brings 1 + 2 + 3, which makes 28.
    cFunctor2<int, int> add(&d, &Base::Add);
    add(3, 4);
    cFunctor3<int, int, int> three(&d, &Base::Three);
    three(1, 2, 3);
    EXPECT_EQ(d.mHits, 28);
    cFunctor1<double> set(&d, &Base::Set);
    set(2.0);
    // Set left mHits at 2, hence 1.5 * 2 = 3.0.
    cFunctor1r<double, double> scale(&d, &Base::Scale);
    EXPECT_EQ(scale(1.5), 3.0);
    cFunctor1r<double, double> twice(&Twice);
    EXPECT_EQ(twice(4.0), 8.0);
}

TEST(Functor, EmptyFunctorsDoNothing)
{
    cFunctor0 none;
    EXPECT_FALSE(none.IsSet());
    EXPECT_FALSE(bool(none));
    none();
    // With nothing to call, a functor with a result returns zero.
    cFunctor1r<double, double> nothing;
    EXPECT_EQ(nothing(5.0), 0.0);
}

TEST(Functor, EqualityByObjectAndMemberOrByFunction)
{
    Base a, b;
    EXPECT_TRUE(cFunctor0(&a, &Base::Hit) == cFunctor0(&a, &Base::Hit));
    EXPECT_FALSE(cFunctor0(&a, &Base::Hit) == cFunctor0(&b, &Base::Hit));
    EXPECT_TRUE(cFunctor0(&Tick) == cFunctor0(&Tick));
    EXPECT_FALSE(cFunctor0(&Tick) == cFunctor0(&Tock));

    // A registry removes a callback by equality.
    cArray<cFunctor0> registry;
    registry.Append(cFunctor0(&Tick));
    registry.Append(cFunctor0(&a, &Base::Hit));
    registry.Append(cFunctor0(&b, &Base::Hit));
    cFunctor0 gone(&a, &Base::Hit);
    // Remove closes the gap, so i steps back to visit the element that moved into this place.
    for (int i = 0; i < registry.Count(); ++i)
        if (registry[i] == gone)
            registry.Remove(i--);
    ASSERT_EQ(registry.Count(), 2);
    // The order of the remaining entries is kept.
    EXPECT_TRUE(registry[1] == cFunctor0(&b, &Base::Hit));
    sTicks = 0;
    for (int i = 0; i < registry.Count(); ++i)
        registry[i]();
    EXPECT_EQ(sTicks, 1);
    EXPECT_EQ(b.mHits, 1);
    EXPECT_EQ(a.mHits, 0);
}
