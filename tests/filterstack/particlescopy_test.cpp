// The copy of a Particles filter: its tree, values and keys, detached or in
// the source's stack, and a source that does not number its own key ids.
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/stack.h"
#include "keyframes/autokey.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nFilterStack;
using namespace nFilterStack::nParticlePaths;

namespace nParticlesCopyTest {

class ParticlesCopy : public ::testing::Test {
protected:
    // A keyed value: v0 at frame 0, v1 at frame 10.
    template <class P, class V>
    void Keys(P* p, V v0, V v1)
    {
        source.SetKeyTime(0);
        p->Value(v0);
        p->CreateKey();
        source.SetKeyTime(10);
        p->Value(v1);
        p->CreateKey();
    }

    cNoAutoKey mNoAutoKeys;
    cFSFParticles source{nullptr};
};

TEST_F(ParticlesCopy, ADetachedCopyHasTheSameEmittersTypesValuesAndKeys)
{
    nFSFEmittersLOCAL::cEM_Array& e = *source.Emitters();
    source.seed->Value(77);
    Keys(source.gravity, 1.0, 3.0);
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    e.NewParameter(nFSFEmittersLOCAL::kEllipse);
    e.Parameter(1)->Name(cWString(L"Disc"));
    Keys(e.EmitterCenter(1), cPathPoint3D{10, 20, 0, 0}, cPathPoint3D{30, 40, 0, 0});
    e.EmitterWidth(1)->Value(123.0);
    e.ParticleTypes(1)->NewParameter(0);
    e.ParticleTypes(1)->NewParameter(0);
    At<cParameterBoundedDouble>(e.ParticleTypes(1)->Group(1), {1})->Value(42.0);
    source.settings->Value(1);
    e.Settings(1)->Value(1);

    cFSFParticles copy(source, true);
    EXPECT_EQ(copy.Stack(), nullptr);
    EXPECT_EQ(copy.seed->Value(), 77);
    EXPECT_EQ(copy.settings->Value(), 0);
    nFSFEmittersLOCAL::cEM_Array& c = *copy.Emitters();
    ASSERT_EQ(c.ParameterCount(), 2);
    EXPECT_EQ(c.EmitterGroup(0)->UserData(), nFSFEmittersLOCAL::kPoint);
    EXPECT_EQ(c.EmitterGroup(1)->UserData(), nFSFEmittersLOCAL::kEllipse);
    EXPECT_EQ(c.Parameter(0)->Name(), e.Parameter(0)->Name());
    EXPECT_EQ(c.Parameter(1)->Name(), cWString(L"Disc"));
    EXPECT_EQ(c.Settings(1)->Value(), 0);
    EXPECT_EQ(c.EmitterWidth(1)->Value(), 123.0);
    ASSERT_EQ(c.ParticleTypes(1)->ParameterCount(), 2);
    EXPECT_EQ(At<cParameterBoundedDouble>(c.ParticleTypes(1)->Group(1), {1})->Value(), 42.0);
    // The next emitter follows the copied ones.
    EXPECT_EQ(c.Counter(), 3);
    // Keys built in order come along.
    EXPECT_EQ(copy.gravity->ValueTime(10), 3.0);
    EXPECT_EQ(copy.gravity->ValueTime(0), 1.0);
    EXPECT_EQ(c.EmitterCenter(1)->ValueTime(10).x, 30.0);
    EXPECT_EQ(c.EmitterCenter(1)->ValueTime(0).y, 20.0);

    // The copy is its own.
    copy.gravity->Value(-5.0);
    copy.gravity->CreateKey();
    c.EmitterWidth(1)->Value(7.0);
    c.DeleteAllParameters();
    EXPECT_EQ(source.gravity->ValueTime(10), 3.0);
    EXPECT_EQ(e.ParameterCount(), 2);
    EXPECT_EQ(e.EmitterWidth(1)->Value(), 123.0);
}

TEST_F(ParticlesCopy, AnEmptySourceGivesAnEmptyCopyAndAnAttachedCopyKeepsTheStack)
{
    cStack stack(cWString(L"s"));
    cFSFParticles inStack(&stack);
    cFSFParticles copy(inStack, false);
    EXPECT_EQ(copy.Stack(), &stack);
    EXPECT_EQ(copy.Emitters()->ParameterCount(), 0);
    EXPECT_EQ(copy.Emitters()->Counter(), 1);
    cFSFParticles detached(inStack, true);
    EXPECT_EQ(detached.Stack(), nullptr);
}

// Ids no longer in build order (an emitter deleted) on a source that does
// not number its ids: each copied parameter takes its own source's keys.
TEST_F(ParticlesCopy, ASourceWithoutAutomaticIdsCopiesEachParametersOwnKeys)
{
    nFSFEmittersLOCAL::cEM_Array& e = *source.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    Keys(e.EmitterCenter(0), cPathPoint3D{1, 1, 0, 0}, cPathPoint3D{2, 2, 0, 0});
    Keys(e.EmitterCenter(1), cPathPoint3D{50, 60, 0, 0}, cPathPoint3D{70, 80, 0, 0});
    e.Value(0);
    e.DeleteCurrentParameter();
    ASSERT_EQ(e.ParameterCount(), 1);
    source.AutomaticKeyIDs(false);

    cFSFParticles copy(source, true);
    EXPECT_FALSE(copy.AutomaticKeyIDs());
    cParameterPoint3* centre = copy.Emitters()->EmitterCenter(0);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->ValueTime(0).x, 50.0);
    EXPECT_EQ(centre->ValueTime(10).y, 80.0);
    // The deleted emitter's keys reach no other parameter.
    EXPECT_EQ(copy.gravity->KeyTimes(copy.gravity->MainKeyID()).Count(), 0);
    EXPECT_EQ(copy.gravity->ValueTime(10), source.gravity->Value());
}

// Elements made in another order than a copy builds them (a particle type
// added to the first emitter after the second emitter): each parameter of the
// copy reads a channel of its own kind with its source's keys.
TEST_F(ParticlesCopy, ElementsAddedOutOfOrderKeepEachParametersOwnKindAndKeys)
{
    nFSFEmittersLOCAL::cEM_Array& e = *source.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    e.NewParameter(nFSFEmittersLOCAL::kEllipse);
    e.ParticleTypes(0)->NewParameter(0);
    Keys(At<cParameterBoundedInteger>(e.ParticleTypes(0)->Group(0), {4}), 3, 13);
    Keys(e.EmitterWidth(1), 20.0, 40.0);
    ASSERT_TRUE(source.AutomaticKeyIDs());

    cFSFParticles copy(source, true);
    nFSFEmittersLOCAL::cEM_Array& c = *copy.Emitters();
    ASSERT_EQ(c.ParameterCount(), 2);
    ASSERT_EQ(c.ParticleTypes(0)->ParameterCount(), 1);
    auto* points = At<cParameterBoundedInteger>(c.ParticleTypes(0)->Group(0), {4});
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->ValueTime(0), 3);
    EXPECT_EQ(points->ValueTime(10), 13);
    EXPECT_EQ(c.EmitterWidth(1)->ValueTime(0), 20.0);
    EXPECT_EQ(c.EmitterWidth(1)->ValueTime(10), 40.0);
    // Every other integer and switch of the first emitter reads its own value.
    auto* active = At<cParameterBool>(c.Group0(0), {0});
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->ValueTime(5));
    EXPECT_EQ(c.EmitterCenter(1)->ValueTime(5).x, e.EmitterCenter(1)->Value().x);
}

} // namespace nParticlesCopyTest
