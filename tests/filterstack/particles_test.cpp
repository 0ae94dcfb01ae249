// The Particles filter: its registration, its emitter and particle-type arrays
// (naming, accessors, saving, copying), and the engine it builds (emission,
// motion, collisions, drawing) in a 32 fps project: a step is 1/64 s.
#include "core/limits.h"
#include "core/profile.h"
#include "core/warn.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/filters/particles/steadyparameter.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "keyframes/keyedit.h"
#include "keyframes/keylist.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "tests/support/heard.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace nStackTest;
using namespace nFilterStack::nParticlePaths;
using nFilterStack::nFSFEmittersLOCAL::cEM_Array;
using nFilterStack::nFSFParticlesLOCAL::cPA_Array;

namespace nParticlesTest {

// A power of two, so frame times such as 8 / 32 and sums of 1/64 s steps are exact in double. That
// is why several tests can compare positions and step counts exactly.
constexpr double kFps = 32.0;

// Describes a progressive, non-preview render at full scale in a clip of frames 0 to 100. Tests
// that need fields, preview or another frame rate build their own context.
cRenderContext Context32(int w, int h, int frame)
{
    return cRenderContext(w, h, kFps, 1.0, nField::kNoFieldOrder, 0, 100, frame, 1.0, false);
}

// Holds one filter that a test fills through AddEmitter and Set, then examines either as an engine
// (EngineAt) or as pixels (Frame). The engine route exposes exact particle state; the pixel route
// also covers the filter's range handling. Tests that need several independent filters construct
// their own and use the fixture for its helpers alone.
class Particles : public ::testing::Test {
protected:
    // An emitter of the shape at (x, y) with one particle type, spread 0,
    // gravity off; answers the particle type.
    cParameterGroup* AddEmitter(int kind, double x, double y)
    {
        cEM_Array& e = *f.Emitters();
        // Newcomers are appended, so the last index is the emitter just made. This lets a test
        // call the helper repeatedly and address the emitters as 0, 1 and so on.
        e.NewParameter(kind);
        int const i = e.ParameterCount() - 1;
        e.EmitterCenter(i)->Value(cPathPoint3D{x, y, 0, 0});
        // With no spread, particles leave in exactly one direction, which makes end positions
        // predictable. Tests that want scatter raise this parameter again afterwards.
        At<cParameterBoundedDouble>(e.Group0(i), {3})->Value(0.0);
        cPA_Array* types = e.ParticleTypes(i);
        types->NewParameter(0);
        // Gravity belongs to the whole filter, not to the emitter, so each call switches it off
        // for the emitters added before too. A test that needs gravity has to set it after its
        // last call.
        f.gravity->Value(0.0);
        return types->Group(types->ParameterCount() - 1);
    }
    static void Set(cParameterGroup* type, std::initializer_list<int> path, double value)
    {
        // The path is a chain of child indices from the particle type's group down to the
        // parameter. A wrong index or another parameter class gives null here. The assertion
        // leaves only this helper, so the calling test runs on with the value unset.
        auto* p = At<cParameterBoundedDoubleVariation>(type, path);
        ASSERT_NE(p, nullptr);
        // Zero variation gives the particles of this type the same exact value; tests that want
        // randomness set a cDoubleVariation directly.
        p->Value(cDoubleVariation{value, 0.0});
    }
    // The engine of the filter brought to a frame.
    std::unique_ptr<cRenderParticle> EngineAt(double frame)
    {
        // BuildRenderer hands over a raw pointer that the caller owns. The engine reflects the
        // parameters as set up to now, so configure the filter before calling this.
        std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
        // The rate has to be in place before the first advance: an engine whose rate is outside
        // its range takes no step and stays unstarted.
        engine->frameRate = kFps;
        // NextTime takes seconds, not frames: frame 8 becomes 0.25 s, which is 16 steps from the
        // start.
        engine->NextTime(frame / kFps);
        return engine;
    }
    static int Live(cRenderParticle const& engine)
    {
        // Sums over the emitters because each keeps its own particle list; the limits tested
        // further down apply to this total.
        int n = 0;
        for (auto const* e : engine.emitters)
            n += int(e->particles.size());
        return n;
    }
    // One frame rendered over a transparent image in a range of its own.
    std::vector<Pixel> Frame(int w, int h, int frame)
    {
        RGBABlock src(w, h, true), dst(w, h, true);
        cRenderContext const context = Context32(w, h, frame);
        // The range holds just this frame, so the engine has to reach it by a jump from the start
        // instead of stepping on from an earlier picture.
        f.BeginRenderRange(frame, frame);
        f.Render(&src, &dst, context);
        f.EndRenderRange(frame, frame);
        // Copies the pixels out because dst dies with this call. The pointer arithmetic relies on
        // rows lying directly after one another, with no padding.
        return std::vector<Pixel>(dst.pixels, dst.pixels + w * h);
    }

    // Declared before f, so it is constructed first and destroyed last and is in force for the
    // filter's whole life. Keys in these tests come from explicit CreateKey calls, which keeps the
    // key counts predictable.
    cNoAutoKey mNoAutoKeys;
    cFSFParticles f{nullptr};
};

// Registration, lists and defaults.

TEST_F(Particles, IsRegisteredWithItsIdentifiersAndModeLists)
{
    cAuid const classId("674f2770-c806-11d7-9f98-00105aafaaab", nullptr);
    EXPECT_EQ(f.ClassAUID(), classId);
    EXPECT_EQ(f.BinAUID(), cAuid("675037dc-c806-11d7-899c-00105aafaaab", nullptr));
    // The registry returns an object the caller owns. The dynamic_cast shows that the identifier
    // leads to the concrete class and not merely to some filter.
    std::unique_ptr<cFilter> made(cFilterRegistry::New(classId, classId, nullptr, nullptr));
    EXPECT_NE(dynamic_cast<cFSFParticles*>(made.get()), nullptr);
    EXPECT_EQ(f.Name(), cWString(L"Particles"));

    EXPECT_EQ(GetAnimModesValues().Count(), 11);
    EXPECT_EQ(GetAnimModesNames().Count(), 11);
    EXPECT_EQ(GetGradientModesValues().Count(), 6);
    EXPECT_EQ(GetGradientModesNames().Count(), 6);
    // The values must equal their positions, since the selected entry is stored as a number and
    // used as a mode. Inserting an entry in the middle would shift the meaning of those after it.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(GetAnimModesValues()[i], i);
    // Entry 7 shares its text with the first gradient mode. It is also the animation type that a
    // new particle type starts with.
    EXPECT_EQ(GetAnimModesNames()[7], GetGradientModesNames()[0]);
}

TEST_F(Particles, ANewFilterHasItsWorldDefaultsNoEmitterAndLeavesTheImage)
{
    EXPECT_EQ(f.seed->Value(), 123456);
    EXPECT_DOUBLE_EQ(f.gravity->Value(), 9.81);
    EXPECT_EQ(f.windDirection->Value(), 0.0);
    EXPECT_EQ(f.windStrength->Value(), 0.0);
    EXPECT_FALSE(f.obstacleOn->Value());
    EXPECT_TRUE(f.overlay->Value());
    EXPECT_EQ(f.Emitters()->ParameterCount(), 0);

    // The source is filled by the loop below and the destination starts cleared, so equality can
    // only come from Render copying the image.
    RGBABlock src(4, 2, false), dst(4, 2, true);
    // The red channel counts 0 to 7, so a copy with pixels swapped or shifted would be noticed.
    for (int i = 0; i < 8; ++i)
        src.pixels[i] = nPixel::Make(255, unsigned(i), 2, 3);
    f.Render(&src, &dst, Context32(4, 2, 5));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dst.pixels[i], src.pixels[i]);

    // Reset: no emitter, the world as new.
    f.Emitters()->NewParameter(0);
    // Moves several values off their defaults first; without that, the checks after the reset
    // would pass even if it did nothing.
    f.seed->Value(5);
    f.gravity->Value(-1.0);
    f.obstacleOn->Value(true);
    f.ResetAllValues();
    EXPECT_EQ(f.Emitters()->ParameterCount(), 0);
    EXPECT_EQ(f.seed->Value(), 123456);
    EXPECT_DOUBLE_EQ(f.gravity->Value(), 9.81);
    EXPECT_FALSE(f.obstacleOn->Value());
    // The emitter made before the reset took number 1. Getting 1 again shows that the reset
    // restarts the numbering as well as emptying the array.
    f.Emitters()->NewParameter(0);
    EXPECT_EQ(f.Emitters()->Parameter(0)->Name(), FilterText(42730) + cWString(L" 1"));
}

TEST_F(Particles, ANewParticleTypeHasItsDefaults)
{
    f.Emitters()->NewParameter(0);
    cPA_Array* types = f.Emitters()->ParticleTypes(0);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->ParameterCount(), 0);
    types->NewParameter(0);
    cParameterGroup* t = types->Group(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Name(), FilterText(42766) + cWString(L" 1"));
    struct cCase {
        std::initializer_list<int> path;
        double value;
    };
    // Each row is a path below the particle type and the value expected there. {2} is the number
    // born a second and {3} the life in seconds, so a default type settles at 50 * 2 = 100 live
    // particles.
    cCase const cases[] = {{{2}, 50}, {{3}, 2},        {{5, 0, 0}, 50}, {{5, 0, 1}, 100}, {{5, 0, 2}, 30},
                           {{5, 0, 3}, 100}, {{5, 0, 4}, 0}, {{5, 0, 5}, 100}, {{5, 0, 6}, 0},   {{5, 0, 7}, 0}};
    for (cCase const& c : cases) {
        auto* p = At<cParameterBoundedDoubleVariation>(t, c.path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Value().value, c.value);
        EXPECT_EQ(p->Value().variation, 0.0);
    }
    // The limits are checked at both extremes of the page: a size may go up to 1000, and the last
    // value may be strongly negative.
    EXPECT_EQ(At<cParameterBoundedDoubleVariation>(t, {5, 0, 0})->MaxValue(), 1000.0);
    EXPECT_EQ(At<cParameterBoundedDoubleVariation>(t, {5, 0, 7})->MinValue(), -100000.0);
    // These go through the array's accessors, which take the index of the particle type, so they
    // test the lookup as well as the defaults.
    EXPECT_EQ(int(types->AnimTypeParam(0)->Value()), 7);
    EXPECT_EQ(int(types->Blend(0)->Value()), 0);
    EXPECT_EQ(types->TintModeParam(0)->Value(), 0);
    EXPECT_EQ(types->TintColor(0)->Value(), nPixel::Make(255, 255, 255, 255));
    EXPECT_NE(types->TintGradient(0), nullptr);
    // Asked twice on purpose: a second call has to answer with the same single kind and not append
    // another to the list.
    EXPECT_EQ(types->ParameterList().Count(), 1);
    EXPECT_EQ(types->ParameterList().Count(), 1);
    // Only one kind of particle type: another builds nothing.
    types->NewParameter(1);
    EXPECT_EQ(types->ParameterCount(), 1);
}

// Emitters: naming, accessors, saving.

TEST_F(Particles, EmittersAreNamedByShapeAndOneCounter)
{
    cEM_Array& e = *f.Emitters();
    // Four shapes are offered for choosing, while NewParameter also builds kind 4, as the accessor
    // test below does. The length of this list is therefore not the upper bound for a kind.
    EXPECT_EQ(e.ParameterList().Count(), 4);
    e.NewParameter(0);
    e.NewParameter(1);
    e.NewParameter(2);
    // The text number is 42730 plus the kind, and the figure after it comes from one counter
    // shared by the shapes. The second emitter is therefore number 2 although it is the first of
    // its kind.
    EXPECT_EQ(e.Parameter(0)->Name(), FilterText(42730) + cWString(L" 1"));
    EXPECT_EQ(e.Parameter(1)->Name(), FilterText(42731) + cWString(L" 2"));
    // Value selects the current element and DeleteCurrentParameter removes that one, so the middle
    // emitter goes and the third moves to index 1.
    e.Value(1);
    e.DeleteCurrentParameter();
    // Three numbers are used up, and deleting number 2 does not give it back. The newcomer is
    // number 4 although it sits at index 2, which keeps generated names distinct.
    e.NewParameter(0);
    ASSERT_EQ(e.ParameterCount(), 3);
    EXPECT_EQ(e.Parameter(2)->Name(), FilterText(42730) + cWString(L" 4"));
    // Shapes outside the list build nothing.
    e.NewParameter(5);
    e.NewParameter(-1);
    EXPECT_EQ(e.ParameterCount(), 3);
    // Emptying the array completely, unlike deleting one element, starts the counter afresh: the
    // next emitter is number 1.
    e.DeleteAllParameters();
    e.NewParameter(3);
    EXPECT_EQ(e.Parameter(0)->Name(), FilterText(42733) + cWString(L" 1"));
}

TEST_F(Particles, AccessorsFindTheParametersOfEachShape)
{
    cEM_Array& e = *f.Emitters();
    // Made in the order of their kinds, so an emitter's index equals its kind and the cases below
    // can use one number for both.
    for (int kind = 0; kind <= 4; ++kind)
        e.NewParameter(kind);
    struct cCase {
        int kind;
        int settingsAt;
        bool width, height;
    };
    // The columns are the kind, the position of its settings group, and whether it has a width and
    // a height. The position moves because each shape puts its own parameters first: 2 for kind 0,
    // but 4 for the shapes with two dimensions.
    cCase const cases[] = {{0, 2, false, false}, {1, 3, true, false}, {2, 4, true, true},
                           {3, 4, true, true},  {4, 1, false, false}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(e.EmitterGroup(c.kind)->UserData(), c.kind);
        EXPECT_EQ(e.Type(c.kind), c.kind);
        // Ties the accessor to the real tree. Adding a shape parameter moves the settings group,
        // and an accessor that kept the old position would return the wrong group or null.
        EXPECT_EQ(e.Group0(c.kind), At<cParameterGroup>(e.Parameter(c.kind), {c.settingsAt, 0}));
        EXPECT_NE(e.Group0(c.kind), nullptr);
        EXPECT_EQ(e.EmitterWidth(c.kind) != nullptr, c.width);
        EXPECT_EQ(e.EmitterHeight(c.kind) != nullptr, c.height && c.kind != 1);
        // Kind 4 has no centre, so callers that handle every kind must expect null here.
        EXPECT_EQ(e.EmitterCenter(c.kind) != nullptr, c.kind != 4);
    }
}

TEST_F(Particles, SavingKeepsEveryEmitterTypeNameAndValue)
{
    cEM_Array& e = *f.Emitters();
    e.NewParameter(2);
    e.ParticleTypes(0)->NewParameter(0);
    e.ParticleTypes(0)->NewParameter(0);
    e.ParticleTypes(0)->Parameter(0)->Name(cWString(L"Sparks"));
    e.Parameter(0)->Name(cWString(L"Fountain"));
    e.EmitterWidth(0)->Value(77.0);
    // The second particle type is given values and the first a name, so the checks can tell the
    // two apart and would notice them being loaded in the wrong order.
    e.ParticleTypes(0)->Velocity(1)->Value(cDoubleVariation{321, 4});
    e.ParticleTypes(0)->TintModeParam(1)->Value(2);
    e.NewParameter(1);
    f.seed->Value(99);

    cFileConfig config;
    ASSERT_TRUE(f.Save(&config, cFileSystemPath(), cWString(L"P")));
    cWString const section(L"P");
    // The key spells out the path through the parameter tree. The 4 in it is where kind 2 keeps
    // its settings group; for kind 0 the same place holds a 2, as in the next test. Rearranging
    // the tree changes such keys, and values stored under the old ones would no longer be found.
    cWString const typeName(L"Param_0_1_0_0_4_1_0_0-Name");
    ASSERT_TRUE(config.Exists(section, typeName));
    EXPECT_EQ(config.Get(section, typeName, cWString()), cWString(L"Sparks"));
    EXPECT_EQ(config.Get(section, cWString(L"Param_0_1_0_0-Name"), cWString()), cWString(L"Fountain"));

    cFSFParticles back(nullptr);
    // The receiving filter already has an emitter. Ending with two emitters and not three shows
    // that loading replaces the contents instead of adding to them.
    back.Emitters()->NewParameter(0);
    ASSERT_TRUE(back.Load(&config, cFileSystemPath(), cWString(L"P")));
    cEM_Array& b = *back.Emitters();
    ASSERT_EQ(b.ParameterCount(), 2);
    EXPECT_EQ(b.Type(0), 2);
    EXPECT_EQ(b.Type(1), 1);
    EXPECT_EQ(b.Parameter(0)->Name(), cWString(L"Fountain"));
    // This name was generated, not typed by a user, and it must return from the file with its
    // number unchanged.
    EXPECT_EQ(b.Parameter(1)->Name(), FilterText(42731) + cWString(L" 2"));
    EXPECT_EQ(b.EmitterWidth(0)->Value(), 77.0);
    EXPECT_EQ(back.seed->Value(), 99);
    cPA_Array* types = b.ParticleTypes(0);
    ASSERT_EQ(types->ParameterCount(), 2);
    EXPECT_EQ(types->Parameter(0)->Name(), cWString(L"Sparks"));
    EXPECT_EQ(types->Velocity(1)->Value().value, 321.0);
    EXPECT_EQ(types->Velocity(1)->Value().variation, 4.0);
    EXPECT_EQ(types->TintModeParam(1)->Value(), 2);
    // Numbering goes on after the loaded elements.
    b.NewParameter(0);
    EXPECT_EQ(b.Parameter(2)->Name(), FilterText(42730) + cWString(L" 3"));
}

TEST_F(Particles, AFileElementOfAnUnknownTypeIsSkipped)
{
    cFileConfig config;
    f.Emitters()->NewParameter(0);
    f.Emitters()->ParticleTypes(0)->NewParameter(0);
    ASSERT_TRUE(f.Save(&config, cFileSystemPath(), cWString(L"P")));
    // Overwrites the stored kind of the emitter with 9, a number no shape has. Loading still
    // succeeds as a whole; just the element that cannot be built is left out, along with its
    // particle types.
    config.Set(cWString(L"P"), cWString(L"Param_0_1_0__type_0"), 9);
    cFSFParticles back(nullptr);
    ASSERT_TRUE(back.Load(&config, cFileSystemPath(), cWString(L"P")));
    EXPECT_EQ(back.Emitters()->ParameterCount(), 0);
    config.Set(cWString(L"P"), cWString(L"Param_0_1_0__type_0"), 0);
    // With the emitter's kind valid again, the same is done one level down. The emitter must
    // survive while its unknown particle type is dropped. Loading into the same filter again also
    // has to replace the earlier result.
    config.Set(cWString(L"P"), cWString(L"Param_0_1_0_0_2_1_0__type_0"), 3);
    ASSERT_TRUE(back.Load(&config, cFileSystemPath(), cWString(L"P")));
    ASSERT_EQ(back.Emitters()->ParameterCount(), 1);
    EXPECT_EQ(back.Emitters()->ParticleTypes(0)->ParameterCount(), 0);
}

// Copying.

TEST_F(Particles, ADuplicatedEllipseKeepsNameValuesAndKeysItsTypesOnlyValues)
{
    // Copying an emitter treats its own parameters and its nested particle types differently: the
    // emitter's keys come along, while the types arrive as plain values.
    cEM_Array& e = *f.Emitters();
    e.NewParameter(2);
    e.Parameter(0)->Name(cWString(L"Ring"));
    e.EmitterHeight(0)->Value(12.0);
    At<cParameterAngle>(e.Group0(0), {2})->Value(33.0);
    cPA_Array* types = e.ParticleTypes(0);
    types->NewParameter(0);
    types->Weight(0)->Value(cDoubleVariation{-7, 2});
    // A flipped profile differs from a new one, so the comparison of curves further down can tell
    // a copied profile from a default one.
    types->Weight(0)->Profile().FlipY();
    At<cParameterBoundedDoubleVariation>(types->Group(0), {2})->Value(cDoubleVariation{12, 0});
    // Keys on the centre and on the particle type's number.
    KeyList* keys = f.Keys();
    ASSERT_NE(keys, nullptr);
    auto* centre = e.EmitterCenter(0);
    auto* number = At<cParameterBoundedDoubleVariation>(types->Group(0), {2});
    // The key time has to be set before the value, and the value before CreateKey, so that the key
    // records this value at this time. The centre ends with y = 0 at time 0 and y = 20 at time 10.
    for (double t : {0.0, 10.0}) {
        f.SetKeyTime(t);
        centre->Value(cPathPoint3D{t, 2 * t, 0, 0});
        centre->CreateKey();
        number->CreateKey();
    }
    // Confirms that both parameters really have two keys before the copy; otherwise the count of 0
    // expected on the copied number would prove nothing.
    ASSERT_EQ(kl_getnumkeys(keys, centre->MainKeyID()), 2);
    ASSERT_EQ(kl_getnumkeys(keys, number->MainKeyID()), 2);

    e.Value(0);
    // Duplicating takes two moves: create an element of the selected one's kind, then fill it.
    // CopyParameter needs a destination that already has the same structure.
    e.NewParameter(e.CurrentType());
    // The destination comes first, the source second, and the last argument is the kind, which the
    // UserData check below confirms.
    e.CopyParameter(e.Parameter(1), e.Parameter(0), 2);
    EXPECT_EQ(e.Parameter(1)->Name(), cWString(L"Ring"));
    EXPECT_EQ(e.EmitterGroup(1)->UserData(), 2);
    EXPECT_EQ(e.EmitterHeight(1)->Value(), 12.0);
    EXPECT_EQ(At<cParameterAngle>(e.Group0(1), {2})->Value(), 33.0);
    EXPECT_EQ(kl_getnumkeys(keys, e.EmitterCenter(1)->MainKeyID()), 2);
    // Reads the copied key rather than the current value: the key at 10 was written with y = 2 *
    // 10.
    EXPECT_EQ(e.EmitterCenter(1)->ValueTime(10.0).y, 20.0);

    cPA_Array* copied = e.ParticleTypes(1);
    ASSERT_EQ(copied->ParameterCount(), 1);
    EXPECT_EQ(copied->Weight(0)->Value().value, -7.0);
    EXPECT_EQ(copied->Weight(0)->Value().variation, 2.0);
    for (double x : {0.0, 0.3, 1.0})
        EXPECT_EQ(copied->Weight(0)->Profile().Evaluate(x), types->Weight(0)->Profile().Evaluate(x));
    auto* copiedNumber = At<cParameterBoundedDoubleVariation>(copied->Group(0), {2});
    // The source of this number has two keys and the copy has none; only its value was taken over.
    EXPECT_EQ(kl_getnumkeys(keys, copiedNumber->MainKeyID()), 0);
    // The counter holds the number for the next element. One type was copied in, so it stands at
    // 2.
    EXPECT_EQ(copied->Counter(), 2);
}

TEST_F(Particles, CopyFromAppendsEachElementPresentAndAdvancesTheCounter)
{
    cEM_Array& e = *f.Emitters();
    e.NewParameter(0);
    cPA_Array* types = e.ParticleTypes(0);
    cPA_Array empty(&f, cWString(L"empty"), cParameter::eDisplayDefault, cWString());
    // Copying from an empty array must change nothing, including the counter, which still stands
    // at its first number, 1.
    types->CopyFrom(&empty);
    EXPECT_EQ(types->Counter(), 1);
    for (int i = 0; i < 3; ++i)
        types->NewParameter(0);
    types->Parameter(1)->Name(cWString(L"Middle"));
    types->TintModeParam(2)->Value(1);
    // Into itself: the three present are copied once.
    types->CopyFrom(types);
    ASSERT_EQ(types->ParameterCount(), 6);
    EXPECT_EQ(types->Counter(), 7);
    // The copies follow the originals in order: index 1 returns as 3 + 1 = 4 and index 2 as 3 + 2
    // = 5. The counter moves from 4 to 7.
    EXPECT_EQ(types->Parameter(4)->Name(), cWString(L"Middle"));
    EXPECT_EQ(types->TintModeParam(5)->Value(), 1);
    EXPECT_EQ(types->GroupEnum(5)->Value(), 0);

    // The same one level up: the single emitter is doubled and brings all six of its particle
    // types with it.
    e.CopyFrom(&e);
    ASSERT_EQ(e.ParameterCount(), 2);
    EXPECT_EQ(e.Counter(), 3);
    EXPECT_EQ(e.ParticleTypes(1)->ParameterCount(), 6);
}

TEST_F(Particles, ScalingMultipliesKeysAndLeavesTheValue)
{
    cEM_Array& e = *f.Emitters();
    e.NewParameter(1);
    auto* length = At<cParameterBoundedDouble>(e.Parameter(0), {2});
    for (double t : {4.0, 8.0}) {
        f.SetKeyTime(t);
        // Gives keys of 20 at time 4 and 40 at time 8, leaving 40 as the current value.
        length->Value(5 * t);
        length->CreateKey();
    }
    double const current = length->Value();
    nFilterStack::nFSFParticlesLOCAL::ScaleParameter(length, 1.0);
    EXPECT_EQ(length->ValueTime(4.0), 20.0);
    // Multiplies the value of each key, so 20 becomes 2000 and 40 becomes 4000. The current value
    // is left at 40, so a caller that needs it scaled has to do so itself.
    nFilterStack::nFSFParticlesLOCAL::ScaleParameter(length, 100.0);
    EXPECT_EQ(length->ValueTime(4.0), 2000.0);
    EXPECT_EQ(length->ValueTime(8.0), 4000.0);
    EXPECT_EQ(length->Value(), current);
    // A static parameter has no keys to scale.
    auto* preRoll = At<cParameterBoundedDouble>(e.Group0(0), {1});
    preRoll->Value(3.0);
    nFilterStack::nFSFParticlesLOCAL::ScaleParameter(preRoll, 100.0);
    EXPECT_EQ(preRoll->Value(), 3.0);
}

// The engine.

TEST_F(Particles, AParticleMovesAtItsSpeedAndIsDrawnCentredAtHalfSize)
{
    cParameterGroup* type = AddEmitter(0, 10, 20);
    // This switch leaves the emitter with a single live particle, which is what lets the tests
    // below read particles[0] or take the centre of all coverage as one particle's position.
    At<cParameterBool>(type, {0})->Value(true);
    // Frame 8 is 0.25 s, so at 128 pixels a second the particle travels 32 pixels, from x = 10 to
    // x = 42.
    Set(type, {5, 0, 1}, 128);
    std::vector<Pixel> const image = Frame(100, 50, 8);
    double sum = 0, sx = 0, sy = 0;
    int xmin = 100, xmax = -1;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            // Sums positions weighted by alpha, which gives the centre of the drawn spot to a
            // fraction of a pixel. The 0.5 added to each coordinate takes the pixel's centre and
            // not its corner.
            double const a = nPixel::Alpha(image[std::size_t(y * 100 + x)]);
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
            if (a > 0) {
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
            }
        }
    ASSERT_GT(sum, 0);
    EXPECT_NEAR(sx / sum, 42.0, 0.6);
    EXPECT_NEAR(sy / sum, 20.0, 0.6);
    // A 64-pixel spot at size 50 covers 32 pixels.
    EXPECT_LE(xmax - xmin + 1, 32);
    // The lower bound leaves two pixels on either side for the soft rim, which may fade to an
    // alpha of 0.
    EXPECT_GE(xmax - xmin + 1, 28);
}

TEST_F(Particles, GravityPullsByWeightAndRateCountsBirths)
{
    cParameterGroup* heavy = AddEmitter(0, 10, 20);
    At<cParameterBool>(heavy, {0})->Value(true);
    Set(heavy, {5, 0, 1}, 0);
    Set(heavy, {5, 0, 2}, 20);
    // Set after AddEmitter, which switches gravity off. With a weight of 20 the acceleration is 16
    // * 20 = 320 pixels per second squared.
    f.gravity->Value(16.0);
    auto engine = EngineAt(8);
    ASSERT_EQ(Live(*engine), 1);
    // In 16 steps the fall is 320 * (0 + 1 + ... + 15) / 64^2 = 9.375, not the 10 of the exact
    // formula, because each step moves the particle by the velocity it had before that step's
    // pull. Swapping the two updates would give 10.625.
    EXPECT_DOUBLE_EQ(engine->emitters[0]->particles[0].position.y, 29.375);
    EXPECT_DOUBLE_EQ(engine->emitters[0]->particles[0].position.x, 10.0);

    // A filter of its own, because the fixture's emitter holds a single particle and would disturb
    // the count.
    cFSFParticles g(nullptr);
    g.Emitters()->NewParameter(0);
    g.Emitters()->ParticleTypes(0)->NewParameter(0);
    At<cParameterBoundedDoubleVariation>(g.Emitters()->ParticleTypes(0)->Group(0), {2})->Value({4, 0});
    std::unique_ptr<cRenderParticle> born(g.BuildRenderer());
    born->frameRate = kFps;
    // At 4 a second the births fall at 0, 0.25 and 0.5 s. The one due at 0.75 s belongs to the
    // step that begins there, so three particles are present at frame 24.
    born->NextTime(24 / kFps);
    std::vector<double> ages;
    for (auto const& p : born->emitters[0]->particles)
        ages.push_back(p.age);
    // Sorted so that the test checks the birth times without depending on the end of the list at
    // which newcomers are put.
    std::sort(ages.begin(), ages.end());
    ASSERT_EQ(ages.size(), 3u);
    EXPECT_NEAR(ages[0], 0.25, 1e-9);
    EXPECT_NEAR(ages[1], 0.5, 1e-9);
    EXPECT_NEAR(ages[2], 0.75, 1e-9);
}

TEST_F(Particles, AnOpaqueRedTintMakesARedSilhouette)
{
    cParameterGroup* type = AddEmitter(0, 20, 20);
    At<cParameterBool>(type, {0})->Value(true);
    // Without speed the particle stays at the middle of the 40-pixel image, and its 32-pixel spot
    // fits inside with no part cut off.
    Set(type, {5, 0, 1}, 0);
    auto* types = f.Emitters()->ParticleTypes(0);
    types->TintModeParam(0)->Value(1);
    types->TintColor(0)->Value(nPixel::Make(255, 255, 0, 0));
    std::vector<Pixel> const image = Frame(40, 40, 2);
    int covered = 0;
    for (Pixel p : image) {
        // Pixels carry colour already multiplied by alpha, so pure red at any coverage has red
        // equal to alpha. The soft rim therefore passes this check as well as the solid middle.
        EXPECT_EQ(nPixel::Red(p), nPixel::Alpha(p));
        EXPECT_EQ(nPixel::Green(p) | nPixel::Blue(p), 0u);
        covered += nPixel::Alpha(p) > 0;
    }
    // An empty picture would satisfy the two checks in the loop, so this makes sure that something
    // was drawn.
    EXPECT_GT(covered, 100);
}

TEST_F(Particles, TheSameRangeRendersTheSameFrames)
{
    AddEmitter(2, 30, 20);
    // Renders frames 3 to 5 with one engine. The first frame is reached by a jump and the others
    // by stepping on, and dst is not cleared in between, so Render must write the whole picture
    // each time.
    auto render = [&] {
        std::vector<std::vector<Pixel>> frames;
        RGBABlock src(60, 40, true), dst(60, 40, true);
        f.BeginRenderRange(3, 5);
        for (int frame = 3; frame <= 5; ++frame) {
            f.Render(&src, &dst, Context32(60, 40, frame));
            frames.emplace_back(dst.pixels, dst.pixels + 60 * 40);
        }
        f.EndRenderRange(3, 5);
        return frames;
    };
    auto const first = render();
    // Guards against a still picture, for which the comparison below would hold without proving
    // anything about the random numbers.
    EXPECT_NE(first[0], first[2]);
    EXPECT_EQ(render(), first);
    // A range begun inside another replaces its engine; a render outside any
    // range builds one for the call.
    f.BeginRenderRange(0, 1);
    f.BeginRenderRange(0, 1);
    EXPECT_NE(f.Engine(), nullptr);
    f.EndRenderRange(0, 1);
    f.EndRenderRange(0, 1);
    EXPECT_EQ(f.Engine(), nullptr);
    RGBABlock src(60, 40, true), dst(60, 40, true);
    f.Render(&src, &dst, Context32(60, 40, 5));
    // This engine jumps straight to frame 5, while first[2] was reached by way of frames 3 and 4.
    // The same seed must lead to the same picture by either route.
    EXPECT_EQ(std::vector<Pixel>(dst.pixels, dst.pixels + 60 * 40), first[2]);
}

TEST_F(Particles, AnInterlacedFrameDrawsItsSecondFieldHalfAFrameLater)
{
    cParameterGroup* type = AddEmitter(0, 10, 20);
    At<cParameterBool>(type, {0})->Value(true);
    // At frame 4 the particle has moved 640 / 8 = 80 pixels to x = 90, so the left rim of its spot
    // shows near column 74. Half a frame is 1/64 s or 10 pixels more, which takes the spot past
    // the right edge of the 80-pixel image.
    Set(type, {5, 0, 1}, 640);
    auto render = [&](nField::eFieldOrder order, bool preview) {
        RGBABlock src(80, 40, true), dst(80, 40, true);
        cRenderContext const context(80, 40, kFps, 1.0, order, 0, 10, 4, 1.0, preview);
        f.BeginRenderRange(4, 4);
        f.Render(&src, &dst, context);
        f.EndRenderRange(4, 4);
        return std::vector<Pixel>(dst.pixels, dst.pixels + 80 * 40);
    };
    auto const frame = render(nField::kNoFieldOrder, false);
    auto const fields = render(nField::kLowerFirst, false);
    bool secondMoved = false;
    for (int y = 0; y < 40; ++y) {
        bool const rowSame = std::equal(frame.begin() + y * 80, frame.begin() + (y + 1) * 80, fields.begin() + y * 80);
        // With the lower field first, the odd rows show the frame's own time and must match the
        // progressive picture. The even rows are drawn later, but many are empty either way, so it
        // is enough that one of them differs.
        if (y % 2)
            EXPECT_TRUE(rowSame) << y;
        else
            secondMoved = secondMoved || !rowSame;
    }
    EXPECT_TRUE(secondMoved);
    // A preview ignores the field order and draws a whole frame at one time.
    EXPECT_EQ(render(nField::kLowerFirst, true), frame);
}

// Checks where newcomers appear when a shape is divided into a set number of points, taking the
// points in turn.
TEST_F(Particles, EmissionPointsFollowTheShape)
{
    struct cCase {
        int kind;
        double length, width, height;
        int points;
        std::vector<std::pair<double, double>> expected;
    };
    // Emitters at (100, 100), one particle a second, still; positions read at birth.
    std::vector<cCase> const cases = {
        {1, 100, 0, 0, 3, {{50, 100}, {100, 100}, {150, 100}}},
        {3, 0, 100, 50, 7, {{50, 125}, {100, 125}, {150, 125}, {150, 75}, {100, 75}, {50, 75}, {50, 125}}},
        {2, 0, 100, 100, 4, {{150, 100}, {75, 100 - 43.30127}, {75, 100 + 43.30127}, {150, 100}}},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.kind);
        cFSFParticles g(nullptr);
        cEM_Array& e = *g.Emitters();
        e.NewParameter(c.kind);
        e.EmitterCenter(0)->Value(cPathPoint3D{100, 100, 0, 0});
        if (c.kind == 1)
            At<cParameterBoundedDouble>(e.Parameter(0), {2})->Value(c.length);
        else {
            e.EmitterWidth(0)->Value(c.width);
            e.EmitterHeight(0)->Value(c.height);
        }
        e.ParticleTypes(0)->NewParameter(0);
        cParameterGroup* t = e.ParticleTypes(0)->Group(0);
        At<cParameterBoundedDoubleVariation>(t, {2})->Value({1, 0});
        // A life of 100 seconds outlasts the longest case, so every particle born is still there
        // to be compared.
        At<cParameterBoundedDoubleVariation>(t, {3})->Value({100, 0});
        At<cParameterBoundedInteger>(t, {4})->Value(c.points);
        // Speed and weight are both 0, so the particles stay where they were born. The weight
        // matters because this filter keeps its default gravity.
        At<cParameterBoundedDoubleVariation>(t, {5, 0, 1})->Value({0, 0});
        At<cParameterBoundedDoubleVariation>(t, {5, 0, 2})->Value({0, 0});
        At<cParameterBool>(e.Group0(0), {14})->Value(true);
        std::unique_ptr<cRenderParticle> engine(g.BuildRenderer());
        engine->frameRate = kFps;
        // Births fall on whole seconds from 0, so half a second before the next one exactly the
        // expected number exists: three points are read at 2.5 s.
        engine->NextTime(double(c.expected.size()) - 0.5);
        auto const& live = engine->emitters[0]->particles;
        ASSERT_EQ(live.size(), c.expected.size());
        // The list is compared by index, which relies on newcomers being added at the back for a
        // default particle type.
        for (std::size_t i = 0; i < live.size(); ++i) {
            EXPECT_NEAR(live[i].position.x, c.expected[i].first, 1e-3) << i;
            EXPECT_NEAR(live[i].position.y, c.expected[i].second, 1e-3) << i;
        }
    }
}

TEST_F(Particles, ThePoolGrowsByBlocksAndIsReused)
{
    cParameterGroup* type = AddEmitter(0, 10, 10);
    // 64 steps a second times 32 gives 32 births in each step. Living 0.3 s, about 2048 * 0.3 =
    // 614 particles are alive once births and deaths balance.
    Set(type, {2}, 64 * 32);
    Set(type, {3}, 0.3);
    auto engine = EngineAt(16);
    EXPECT_GT(Live(*engine), 256);
    int const blocks = engine->PoolBlockCount();
    EXPECT_GE(blocks, 2);
    // By frame 16, or 0.5 s, the balance was already reached. Stepping on to 1.25 s replaces the
    // particles several times, so an unchanged block count shows that freed places are used again.
    engine->NextTime(40 / kFps);
    EXPECT_EQ(engine->PoolBlockCount(), blocks);
}

// Every live particle's position, velocity, age and life, bit for bit, in
// list order, folded into one number.
std::uint64_t ParticleStateHash(cRenderParticle const& engine)
{
    // The start value, the multiplier and the order of the fields below all enter the recorded
    // states of the seeded tests. Changing one of them makes those records useless although the
    // simulation is the same.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](double v) {
        std::uint64_t bits = 0;
        // Takes the bits and not the value, so 0.0 and -0.0 count as different and the smallest
        // rounding change shows.
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (auto const* e : engine.emitters) {
        // Mixing in the length marks where one emitter's list ends, so a particle moving from one
        // emitter to the next changes the result.
        mix(double(e->particles.size()));
        for (auto const& p : e->particles)
            for (double v : {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y, p.velocity.z,
                             p.age, p.life})
                mix(v);
    }
    return h;
}

// The first emitter's centre keyed from (30, 40) at frame 0 to (70, 20) at frame 20.
void KeyTheFirstCentreMoving(cFSFParticles& g)
{
    cEM_Array& e = *g.Emitters();
    for (double t : {0.0, 20.0}) {
        g.SetKeyTime(t);
        // At time 20 this is (30 + 40, 40 - 20) = (70, 20), a steady 2 pixels to the right and 1
        // up per frame.
        e.EmitterCenter(0)->Value(cPathPoint3D{30 + 2 * t, 40 - t, 0, 0});
        e.EmitterCenter(0)->CreateKey();
    }
    // Puts the filter back at the first key, so that a caller's later settings are not made at
    // frame 20.
    g.SetKeyTime(0.0);
}

// The states after stepping on to frames 6 and 20, back to 9 and on to 30.
// The states at frames 6, 20, back at 9 and on at 30; each the same as an
// engine of its own reaches by a jump to that frame.
std::vector<std::uint64_t> StatesOnAndBack(cRenderParticle& engine, cFSFParticles const& filter)
{
    std::vector<std::uint64_t> states;
    // The step from 20 back to 9 is the important one: particles that have died cannot be
    // recovered by running backwards, so the engine has to simulate again from the start.
    for (double frame : {6.0, 20.0, 9.0, 30.0}) {
        engine.NextTime(frame / kFps);
        states.push_back(ParticleStateHash(engine));
        std::unique_ptr<cRenderParticle> jumped(filter.BuildRenderer());
        // A new engine knows nothing of the first one's surroundings. Both the frame rate and the
        // obstacle must be carried over before it advances, or the two would differ for reasons of
        // setup.
        jumped->frameRate = engine.frameRate;
        jumped->obstacle = engine.obstacle;
        jumped->NextTime(frame / kFps);
        EXPECT_EQ(ParticleStateHash(*jumped), states.back()) << frame;
    }
    return states;
}

// Random motion, wind, a moving emitter that particles follow, two types, new
// particles at either end of the list and an obstacle: the states recorded
// after stepping on, going back and stepping on again stay exactly the same.
TEST_F(Particles, ASeededSimulationRepeatsRecordedStates)
{
    f.windStrength->Value(20.0);
    f.windDirection->Value(30.0);
    cParameterGroup* drifting = AddEmitter(0, 30, 40);
    // Set after AddEmitter, which turned gravity off; the second AddEmitter below makes it
    // necessary once more.
    f.gravity->Value(9.81);
    Set(drifting, {3}, 1.5);
    Set(drifting, {5, 0, 1}, 80);
    Set(drifting, {5, 0, 2}, 15);
    Set(drifting, {5, 0, 4}, 20);
    Set(drifting, {5, 0, 6}, 40);
    At<cParameterBoundedDouble>(drifting, {1})->Value(60.0);
    cEM_Array& e = *f.Emitters();
    At<cParameterBoundedDouble>(e.Group0(0), {3})->Value(90.0);
    KeyTheFirstCentreMoving(f);
    e.ParticleTypes(0)->NewParameter(0);
    cParameterGroup* second = e.ParticleTypes(0)->Group(1);
    At<cParameterBoundedDoubleVariation>(second, {2})->Value({30, 10});
    At<cParameterBoundedDoubleVariation>(second, {3})->Value({1, 0.5});
    At<cParameterBoundedDoubleVariation>(second, {5, 0, 1})->Value({120, 40});
    cParameterGroup* ring = AddEmitter(2, 60, 60);
    f.gravity->Value(9.81);
    At<cParameterBoundedDouble>(e.Group0(1), {3})->Value(45.0);
    At<cParameterBool>(e.Group0(1), {14})->Value(true);
    Set(ring, {5, 0, 6}, 25);
    Set(ring, {5, 0, 3}, 60);
    RGBABlock wall(100, 100, true);
    // The wall is an opaque strip on the right and along the bottom. Alpha makes it solid, not
    // colour, since its pixels are black. The particles must therefore bounce within the area left
    // free.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            wall.pixels[y * 100 + x] = x > 70 || y > 75 ? nPixel::Make(255, 0, 0, 0) : 0;

    std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
    engine->frameRate = kFps;
    engine->obstacle = &wall;
    std::vector<std::uint64_t> const states = StatesOnAndBack(*engine, f);
    // Makes sure that the hashes describe a populated system and not a few survivors.
    EXPECT_GT(Live(*engine), 40);
    // These depend on the order of random draws and on each rounding. Reordering an expression or
    // drawing one number more changes them even when the picture looks the same, so a mismatch
    // means that saved projects would render differently.
    std::vector<std::uint64_t> const recorded = {16591908842271917987ull, 6687295304003294003ull,
                                               3264395258788008154ull, 8818781100412955882ull};
    EXPECT_EQ(states, recorded);
}

// Particles of one type in the plane with no obstacle, blown by the wind from
// a moving emitter: the states recorded after stepping on, going back and
// stepping on again stay exactly the same.
TEST_F(Particles, AFlatSeededSimulationRepeatsRecordedStates)
{
    f.windStrength->Value(20.0);
    f.windDirection->Value(30.0);
    cParameterGroup* type = AddEmitter(0, 30, 40);
    f.gravity->Value(9.81);
    // Number and life vary from particle to particle, so births are uneven and particles die in
    // the middle of the list, not only at its old end.
    At<cParameterBoundedDoubleVariation>(type, {2})->Value({400, 100});
    At<cParameterBoundedDoubleVariation>(type, {3})->Value({0.6, 0.3});
    At<cParameterBoundedDoubleVariation>(type, {5, 0, 1})->Value({120, 40});
    At<cParameterBoundedDoubleVariation>(type, {5, 0, 2})->Value({20, 15});
    cEM_Array& e = *f.Emitters();
    At<cParameterBoundedDouble>(e.Group0(0), {3})->Value(120.0);
    KeyTheFirstCentreMoving(f);
    std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
    engine->frameRate = kFps;
    std::vector<std::uint64_t> const states = StatesOnAndBack(*engine, f);
    EXPECT_GT(Live(*engine), 100);
    // Confirms that the list still counts as flat after all the stepping, so this test covers the
    // handling of flat lists and not the general one used in the test above.
    EXPECT_TRUE(engine->emitters[0]->particles.Flat());
    std::vector<std::uint64_t> const recorded = {9378058551607782195ull, 3488769568202757932ull,
                                               10007142369952103983ull, 14728639288023404792ull};
    EXPECT_EQ(states, recorded);
}

// The world and every parameter births read, each with one key at its own
// value or with none: keyed ones are read at each birth, unkeyed ones once a
// step, and the particles come out the same.
TEST(ParticleBirthReads, OneKeyAtTheSameValueChangesNoParticle)
{
    // These tests have no fixture, so the guard is set up here, ahead of the filters made in the
    // loop.
    cNoAutoKey const noAutoKeys;
    std::uint64_t hashes[2] = {};
    for (int keyed = 0; keyed < 2; ++keyed) {
        SCOPED_TRACE(keyed);
        cFSFParticles g(nullptr);
        cEM_Array& e = *g.Emitters();
        e.NewParameter(0);
        e.ParticleTypes(0)->NewParameter(0);
        cParameterGroup* page0 = e.Group0(0);
        cParameterGroup* type = e.ParticleTypes(0)->Group(0);
        // Collects what will be keyed. The centre and the direction are listed here because they
        // are set directly below. The world's three parameters are entered again by value(), which
        // just means a second CreateKey at the same time with the same value.
        std::vector<cParameter*> held = {g.gravity, g.windStrength, g.windDirection, e.EmitterCenter(0),
                                         e.EmitterDirection(0)};
        // Sets a parameter and remembers it for keying in one go. On null the assertion leaves
        // only this lambda, so the test goes on without that parameter.
        auto value = [&held](auto* p, auto v) {
            ASSERT_NE(p, nullptr);
            p->Value(v);
            held.push_back(p);
        };
        value(g.gravity, 5.0);
        value(g.windStrength, 10.0);
        value(g.windDirection, 45.0);
        e.EmitterCenter(0)->Value(cPathPoint3D{40, 30, 0, 0});
        e.EmitterDirection(0)->Value(10.0);
        value(At<cParameterBool>(page0, {0}), true);
        value(At<cParameterAngle>(page0, {2}), 20.0);
        value(At<cParameterBoundedDouble>(page0, {3}), 40.0);
        // The scales lie next to each other from position 4 on, so the loop follows kScaleCount.
        // The first one scales the births and gets a value of its own, so mixing it up with a
        // neighbour would change the result.
        for (int s = 0; s < cRenderParticle::cEmitter::kScaleCount; ++s)
            value(At<cParameterBoundedDouble>(page0, {4 + s}), s == 0 ? 150.0 : 120.0);
        value(At<cParameterBoundedDouble>(type, {1}), 30.0);
        value(At<cParameterBoundedDoubleVariation>(type, {3}), cDoubleVariation{1.2, 0.3});
        value(At<cParameterBoundedInteger>(type, {4}), 3);
        // Set without value(), so this parameter stays unkeyed in both passes.
        At<cParameterBoundedDoubleVariation>(type, {5, 0, 6})->Value({30, 0});
        if (keyed) {
            g.SetKeyTime(0.0);
            for (std::size_t i = 0; i < held.size(); ++i) {
                held[i]->CreateKey();
                // One key is enough to make a parameter unsteady, even though its value never
                // changes. The two passes therefore go through different ways of reading in the
                // engine.
                EXPECT_FALSE(SteadyParameter(held[i])) << i;
            }
        } else {
            for (std::size_t i = 0; i < held.size(); ++i)
                EXPECT_TRUE(SteadyParameter(held[i])) << i;
        }
        std::unique_ptr<cRenderParticle> engine(g.BuildRenderer());
        engine->frameRate = kFps;
        engine->NextTime(20 / kFps);
        // The default 50 a second scaled by 150 % gives 75, or about 46 births in 20 / 32 s, so
        // equal hashes mean something.
        EXPECT_GT(engine->emitters[0]->particles.size(), 10u);
        hashes[keyed] = ParticleStateHash(*engine);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    // A missing parameter counts as steady, so callers may ask without checking for null first.
    EXPECT_TRUE(SteadyParameter(nullptr));
}

// The list against a double-ended queue: either end takes newcomers, removals
// keep the order, and a list that stays as long allocates no more.
TEST(ParticleList, KeepsItsOrderAtBothEndsAndStopsGrowing)
{
    cRenderParticle::cParticleList list;
    std::deque<double> model;
    // A fixed seed repeats the same sequence of additions and removals on every run.
    std::mt19937 rng(7);
    double next = 0;
    auto check = [&] {
        ASSERT_EQ(list.size(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(list[i].age, model[i]) << i;
    };
    auto add = [&](bool back) {
        cRenderParticle::cParticle p;
        // The age is a serial number, so it identifies a particle. Position and index are derived
        // from it, which lets the test see later whether the fields of a particle stayed together.
        p.age = next;
        p.position = cPoint3D(next, -next, 2 * next);
        p.randomIndex = int(next);
        next += 1;
        // Both push functions report whether they had room. The model is changed only after
        // success, so that the two stay in step.
        ASSERT_TRUE(back ? list.push_back(p) : list.push_front(p));
        if (back)
            model.push_back(p.age);
        else
            model.push_front(p.age);
    };
    // Every k-th survivor removed, as a step does.
    auto removeEvery = [&](std::size_t k) {
        // First and Last are positions in the list's storage and need not start at 0, while
        // operator[] counts from the first particle. This loop therefore keeps i for the storage
        // and j for the model.
        std::size_t out = list.First();
        std::deque<double> kept;
        for (std::size_t i = list.First(), j = 0; i < list.Last(); ++i, ++j) {
            if (j % k == 0)
                continue;
            // The target lies at or before the source, so no particle still to be read is
            // overwritten, and the survivors keep their order without a second buffer.
            list.Move(i, out++);
            kept.push_back(model[j]);
        }
        // Everything from out on is left over from the moves and must be cut off, otherwise the
        // last particles would appear twice.
        list.Truncate(out);
        model = kept;
    };
    for (int round = 0; round < 40; ++round) {
        int const n = int(rng() % 300);
        for (int i = 0; i < n; ++i)
            add(rng() % 3 == 0);
        check();
        // Removes every second to every fifth particle, including the first one, so gaps open at
        // the front as well as in the middle.
        removeEvery(2 + rng() % 4);
        check();
    }
    cRenderParticle::cParticle const p = list[list.size() / 2];
    // Move has to carry all the fields. A field left behind would belong to another particle and
    // break this relation.
    EXPECT_EQ(p.position.y, -p.age);
    EXPECT_EQ(p.randomIndex, int(p.age));
    // As many born at the front as die at the back.
    int const blocks = list.BlockCount();
    // Over 200 rounds 10,000 particles enter at the front and as many leave at the back. The
    // occupied stretch would wander off through memory if the list did not use the freed places
    // again.
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 50; ++i)
            add(false);
        // Truncate takes a storage position, hence Last() - 50 and not size() - 50.
        list.Truncate(list.Last() - 50);
        model.resize(model.size() - 50);
    }
    check();
    EXPECT_EQ(list.BlockCount(), blocks);
    list.clear();
    EXPECT_TRUE(list.empty());
}

// Collisions: an obstacle whose right half is solid.

TEST_F(Particles, AParticleBouncesOffAWallAndDiesInsideIt)
{
    RGBABlock wall(40, 40, true);
    // Solid from column 20 on, through alpha alone; the colour is black.
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            wall.pixels[y * 40 + x] = nPixel::Make(255, 0, 0, 0);
    struct cCase {
        double x;
        double speed;
        bool inside;
    };
    // From the left at 640 px/s the particle hits the wall at x = 20 and comes
    // back; born inside the wall, each particle dies at its first step there.
    cCase const cases[] = {{10, 640, false}, {30, 64, true}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.x);
        cFSFParticles g(nullptr);
        g.gravity->Value(0);
        g.Emitters()->NewParameter(0);
        g.Emitters()->EmitterCenter(0)->Value(cPathPoint3D{c.x, 20, 0, 0});
        At<cParameterBoundedDouble>(g.Emitters()->Group0(0), {3})->Value(0.0);
        g.Emitters()->ParticleTypes(0)->NewParameter(0);
        cParameterGroup* t = g.Emitters()->ParticleTypes(0)->Group(0);
        At<cParameterBool>(t, {0})->Value(true);
        At<cParameterBoundedDoubleVariation>(t, {5, 0, 1})->Value({c.speed, 0});
        std::unique_ptr<cRenderParticle> engine(g.BuildRenderer());
        engine->frameRate = kFps;
        // The engine keeps a plain pointer to the obstacle, so the image has to outlive it; here
        // it is declared outside the loop.
        engine->obstacle = &wall;
        engine->NextTime(8 / kFps);
        ASSERT_EQ(Live(*engine), 1);
        cRenderParticle::cParticle const p = engine->emitters[0]->particles[0];
        if (c.inside) {
            // A particle that dies is replaced by a newborn, so one is alive in either case. Its
            // age tells them apart: at most one step here, against more than 0.2 s for the one
            // that bounced and lived on.
            EXPECT_LE(p.age, 1 / (2 * kFps));
        } else {
            // The bounce reverses the speed without loss: 640 becomes -640.
            EXPECT_NEAR(p.velocity.x, -640.0, 1e-6);
            EXPECT_LT(p.position.x, 20.0);
            EXPECT_GT(p.age, 0.2);
        }
    }
}

TEST_F(Particles, OutlinesTurnWithTheMotionAndCarryTheOpacity)
{
    cParameterGroup* type = AddEmitter(0, 50, 50);
    At<cParameterBool>(type, {0})->Value(true);
    At<cParameterBool>(type, {5, 0, 8})->Value(true);
    // At full size the 64-pixel image reaches 32 pixels to each side of the particle, which is
    // where the 32 in the corners below comes from.
    Set(type, {5, 0, 0}, 100);
    auto* opacity = At<cParameterBoundedDoubleVariation>(type, {5, 0, 5});
    opacity->Value(cDoubleVariation{50, 0});
    // With this profile the opacity is the plain 50 %, so the expected channels are half of 255,
    // cut down to 127.
    opacity->Profile() = cProfile(11);
    // Emitted straight up.
    At<cParameterAngle>(f.Emitters()->Group0(0), {2})->Value(90.0);
    auto engine = EngineAt(1);
    ASSERT_EQ(Live(*engine), 1);
    cPoint3D const at = engine->emitters[0]->particles[0].position;
    // The y axis points down, so an emission of 90 degrees makes y smaller: two steps at the
    // default speed of 100 give 50 - 3.125.
    EXPECT_NEAR(at.y, 50 - 100.0 / 32, 1e-9);
    cRecordingHud hud;
    engine->Render(&hud);
    ASSERT_EQ(hud.lines.size(), 4u);
    // Turned a quarter counter-clockwise (within the single-precision degree
    // factor of the emission): the image's top-left corner lies bottom-left.
    EXPECT_NEAR(hud.lines[0].from.x, at.x - 32, 1e-5);
    EXPECT_NEAR(hud.lines[0].from.y, at.y + 32, 1e-5);
    EXPECT_NEAR(hud.lines[1].from.x, at.x - 32, 1e-5);
    EXPECT_NEAR(hud.lines[1].from.y, at.y - 32, 1e-5);
    for (auto const& line : hud.lines)
        EXPECT_EQ(line.colour, nPixel::Make(127, 127, 127, 127));
}

// Calls the tint directly on hand-made images, without an engine, so that exact channel values can
// be compared.
TEST(ParticleImage, TintsTowardTheColourAndRemakesItsBufferForAnotherSize)
{
    cRenderParticle::cParticleImage image{cSequenceSource()};
    // Two images of different sizes: half-covered grey pixels.
    for (auto [w, h] : {std::pair(16, 16), std::pair(8, 4)}) {
        auto* b = new RGBABlock(w, h, false);
        for (int i = 0; i < w * h; ++i)
            b->pixels[i] = i % 3 ? nPixel::Make(128, 64, 64, 64) : 0;
        image.frameCopies.push_back(b);
    }
    Pixel const red = nPixel::Make(255, 255, 0, 0);
    struct cCase {
        int index;
        Pixel colour;
        Pixel expected;
    };
    cCase const cases[] = {
        {0, red, nPixel::Make(128, 128, 0, 0)},
        {1, red, nPixel::Make(128, 128, 0, 0)},
        // Half-strength red: half way from the grey to the silhouette.
        {1, nPixel::Make(128, 128, 0, 0), nPixel::Make(128, 96, 32, 32)},
    };
    for (cCase const& c : cases) {
        RGBABlock const* source = image.frameCopies[std::size_t(c.index)];
        // The result is a buffer that the image keeps and uses again. It is valid until the next
        // tint and is not deleted here.
        RGBABlock* tinted = image.DoTint(c.colour, 1.0, c.index);
        ASSERT_NE(tinted, nullptr);
        ASSERT_EQ(tinted->width, source->width);
        ASSERT_EQ(tinted->height, source->height);
        for (int i = 0; i < source->width * source->height; ++i)
            ASSERT_EQ(tinted->pixels[i], i % 3 ? c.expected : 0u) << c.index << " " << i;
    }
    // A fully transparent colour means no tint: the original block itself comes back, with no copy
    // made.
    EXPECT_EQ(image.DoTint(0, 1.0, 1), image.frameCopies[1]);
}

// A step of the whole list against each particle stepped in turn, bit for
// bit, over random particles with ages at and around the ends of life, lives
// of 0, weights of 0 and numbers out of range: flat lists of one type (which
// step in runs) and lists that must not (random motion, friction, a moving
// emitter followed, depth, two types).
TEST_F(Particles, AListStepsAsItsParticlesDoOneByOne)
{
    struct cCase {
        char const* what;
        double wind, motion, friction, follow, depth;
        bool twoTypes, flat;
    };
    // Each number switches on one influence and the last column tells whether the list still
    // counts as flat with one shared type. Wind is the influence that a flat list may have.
    cCase const cases[] = {
        {"flat", 0, 0, 0, 0, 0, false, true},
        {"flat in the wind", 20, 0, 0, 0, 0, false, true},
        {"random motion", 0, 30, 0, 0, 0, false, false},
        {"friction", 0, 0, 40, 0, 0, false, false},
        {"following a moving emitter", 0, 0, 0, 50, 0, false, false},
        {"in depth", 0, 0, 0, 0, 3, false, false},
        {"two types", 10, 0, 0, 0, 0, true, false},
    };
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.what);
        cFSFParticles g(nullptr);
        g.gravity->Value(9.81);
        g.windStrength->Value(c.wind);
        g.windDirection->Value(30.0);
        cEM_Array& e = *g.Emitters();
        e.NewParameter(0);
        KeyTheFirstCentreMoving(g);
        // Two types are made in every case, so that the comparison below can refer to types[1];
        // whether the particles use the second is decided by twoTypes.
        e.ParticleTypes(0)->NewParameter(0);
        e.ParticleTypes(0)->NewParameter(0);
        std::unique_ptr<cRenderParticle> engine(g.BuildRenderer());
        engine->frameRate = kFps;
        cRenderParticle::cEmitter& emitter = *engine->emitters[0];
        ASSERT_EQ(emitter.types.size(), 2u);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // Replaces the tables over life with random entries, one in five being 0, so that the
        // values read vary strongly between neighbouring ages and zeros occur in the middle of
        // life.
        for (auto* type : emitter.types)
            for (auto& table : type->tables)
                for (float& v : table.e)
                    v = rng() % 5 == 0 ? 0.0f : unit(rng);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        // The particles are prepared once and then given to both runs, so that the two begin from
        // identical bits.
        std::vector<cRenderParticle::cParticle> born;
        for (int i = 0; i < 1500; ++i) {
            cRenderParticle::cParticle p;
            p.type = emitter.types[c.twoTypes ? std::size_t(i % 2) : 0];
            p.position = cPoint3D(500 * u(rng), 500 * u(rng), c.depth > 0 ? c.depth * u(rng) : 0.0);
            // A negative zero in the depth must not stop a list from counting as flat, and its
            // sign has to come through both ways of stepping alike.
            p.velocity = cPoint3D(200 * u(rng), 200 * u(rng), i % 3 == 0 ? -0.0 : c.depth * u(rng));
            p.life = 1.0 + u(rng);
            // The factor runs from -0.02 to 1.02, so a few particles begin just before birth or
            // just past the end of their life.
            p.age = p.life * (0.5 + 0.52 * u(rng));
            p.weight = i % 5 == 0 ? (i % 2 ? -0.0 : 0.0) : 50 * u(rng);
            p.motionRandomness = c.motion * (1 + u(rng));
            p.friction = c.friction * (1 + u(rng));
            p.follow = c.follow * (1 + u(rng));
            // About 48 of the 1500 particles fall to each special case: the exact borders of life,
            // and values that turn into infinity or not-a-number while stepping.
            switch (i % 31) {
            case 0: p.life = p.age = 0.0; break;
            case 1: p.age = std::nextafter(p.life, 0.0); break;
            case 2: p.age = p.life; break;
            case 3: p.age = -0.5; break;
            case 4: p.position.x = inf; break;
            case 5: p.velocity.y = nan; break;
            case 6: p.velocity.x = 1e300; break;
            case 7: p.weight = 1e308; break;
            default: break;
            }
            born.push_back(p);
        }
        auto run = [&](bool whole) {
            // Both runs must begin with the generator in the same state, or random motion would
            // differ for that reason alone.
            engine->Seed(77);
            emitter.particles.clear();
            for (auto const& p : born)
                emitter.particles.push_back(p);
            // Asks for flatness as the list sees it after being filled, so each case is certain to
            // take the way its name says.
            EXPECT_EQ(emitter.particles.Flat() && emitter.particles.SharedType(), c.flat);
            double const dt = 1.0 / (2.0 * kFps);
            for (int s = 0; s < 6; ++s) {
                double const t = s * dt;
                if (whole) {
                    // The whole-list step is free to treat particles in runs; the loop below is
                    // the plain reference it must agree with.
                    emitter.NextStep(t, dt);
                    continue;
                }
                // The surroundings are worked out once per step and shared by its particles, which
                // is the order NextStep has to match.
                auto world = emitter.World(t, dt);
                cRenderParticle::cParticleList& list = emitter.particles;
                std::size_t out = list.First();
                for (std::size_t i = list.First(); i < list.Last(); ++i)
                    if (emitter.StepParticle(i, world))
                        list.Move(i, out++);
                list.Truncate(out);
            }
            std::vector<std::uint64_t> bits;
            auto add = [&bits](double v) {
                std::uint64_t b = 0;
                // Compares bits because not-a-number is unequal to itself, and because -0.0 would
                // pass for 0.0.
                std::memcpy(&b, &v, sizeof b);
                bits.push_back(b);
            };
            for (auto const& p : emitter.particles) {
                for (double v : {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y, p.velocity.z,
                                 p.age, p.life, p.weight, p.friction, p.motionRandomness, p.follow, p.randomFraction})
                    add(v);
                bits.push_back(std::uint64_t(p.type == emitter.types[1]));
            }
            // The generator's state shows that both ways drew equally many random numbers. A draw
            // too many would otherwise show only in later particles.
            bits.push_back(std::uint32_t(engine->generator.State1()));
            bits.push_back(std::uint32_t(engine->generator.State2()));
            return std::make_pair(emitter.particles.size(), bits);
        };
        auto const one = run(false);
        auto const whole = run(true);
        // With 1500 particles, between 375 and 1125 have to survive, so both living and dying
        // particles are well represented.
        EXPECT_GT(one.first, born.size() / 4);
        EXPECT_LT(one.first, born.size() * 3 / 4);
        EXPECT_EQ(whole.first, one.first);
        // Uses a plain comparison so that a failure does not print thousands of numbers.
        EXPECT_TRUE(whole.second == one.second);
        // Emptied, the list forgets what it held.
        emitter.particles.Truncate(emitter.particles.First());
        EXPECT_TRUE(emitter.particles.Flat());
        EXPECT_EQ(emitter.particles.SharedType(), nullptr);
    }
}

// Faults that must not hang, crash or draw garbage.

TEST_F(Particles, ExtremeValuesNeitherHangNorOverrun)
{
    struct cCase {
        char const* what;
        double life, rotation, gravity, rate;
        int gradientMode;
    };
    // The columns are life, emitter direction, gravity, rate and gradient mode. The -1 in the last
    // row is only a sign for the test to use a frame rate of 0.
    cCase const cases[] = {
        {"life 0", 0, 0, 0, 0, 0},
        {"turned 1e18 degrees", 2, 1e18, 0, 0, 5},
        {"a 1e13 pixel step into an obstacle", 2, 0, 1e13, 0, 0},
        {"rate 0 at a frame rate of 0", 2, 0, 0, -1, 0},
    };
    RGBABlock wall(50, 50, true);
    // Every seventh pixel is solid. As 50 leaves a remainder of 1 on division by 7, the dots shift
    // from row to row and form slanted lines instead of columns.
    for (int i = 0; i < 50 * 50; ++i)
        wall.pixels[i] = i % 7 == 0 ? nPixel::Make(255, 0, 0, 0) : 0;
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.what);
        cFSFParticles g(nullptr);
        g.gravity->Value(c.gravity);
        g.Emitters()->NewParameter(0);
        g.Emitters()->EmitterCenter(0)->Value(cPathPoint3D{25, 5, 0, 0});
        g.Emitters()->EmitterDirection(0)->Value(c.rotation);
        cPA_Array* types = g.Emitters()->ParticleTypes(0);
        types->NewParameter(0);
        At<cParameterBoundedDoubleVariation>(types->Group(0), {3})->Value({c.life, 0});
        // Gradient tint and a picture chosen by the emitter's angle both turn values into table
        // positions. Life 0 and the huge angle therefore reach the places where an index could
        // leave its table.
        types->TintModeParam(0)->Value(2);
        types->TintGradientModeParam(0)->Value(cRenderParticle::eGradientMode(c.gradientMode));
        types->AnimTypeParam(0)->Value(cRenderParticle::cParticleImage::kAnimEmitterAngle);
        std::unique_ptr<cRenderParticle> engine(g.BuildRenderer());
        engine->frameRate = c.rate < 0 ? 0.0 : kFps;
        engine->obstacle = &wall;
        engine->NextTime(0.5);
        if (c.rate < 0) {
            EXPECT_FALSE(engine->started);
            // Not-a-number fails every comparison, so a test such as rate <= 0 would let it
            // through. Both ways to advance the engine are tried.
            engine->frameRate = std::numeric_limits<double>::quiet_NaN();
            engine->RenderTime(0.5);
            EXPECT_FALSE(engine->started);
            continue;
        }
        RGBABlock dst(50, 50, true);
        engine->Render(&dst, false, nField::kFrame);
        // A picture alone would not reveal a lost particle, so the positions are checked for
        // infinity and not-a-number as well.
        for (auto const* e : engine->emitters)
            for (auto const& p : e->particles)
                EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
    }
}

// What an engine may hold and do.
TEST_F(Particles, AskingForMoreGetsTheMostTheLimitsAllowAndOneWarning)
{
    // The defaults (50 a second living 2 seconds) over the longest pre-roll
    // are not held back.
    AddEmitter(0, 10, 10);
    At<cParameterBoundedDouble>(f.Emitters()->Group0(0), {1})->Value(100.0);
    auto engine = EngineAt(0);
    EXPECT_FALSE(engine->limited);
    // 50 a second living 2 s make 100. One fewer is accepted because the particle on the border
    // may be counted either way.
    EXPECT_GE(Live(*engine), 99);
    EXPECT_LE(Live(*engine), 100);
    // ask() addresses its emitters as 0 and 1, so the array has to be empty before each call.
    f.Emitters()->DeleteAllParameters();

    // Two emitters at the most particles a second (10,000 at 10,000 %):
    // 15,625 births a step each.
    auto ask = [this](double life) {
        for (int e = 0; e < 2; ++e) {
            cParameterGroup* type = AddEmitter(0, 10, 10);
            Set(type, {2}, 10000.0);
            Set(type, {3}, life);
            // The first scale in percent multiplies the births: 10,000 a second at 10,000 % is a
            // million, and a million / 64 is 15,625.
            At<cParameterBoundedDouble>(f.Emitters()->Group0(e), {4})->Value(10000.0);
        }
    };
    ask(2.0);
    engine = EngineAt(3);
    EXPECT_TRUE(engine->limited);
    // Exactly the limit, not merely below it: a limited engine has to fill the room it has.
    EXPECT_EQ(std::size_t(Live(*engine)), nLimits::kParticlesLive);
    // Stepping on keeps the most.
    engine->NextTime(4.0 / kFps);
    EXPECT_EQ(std::size_t(Live(*engine)), nLimits::kParticlesLive);

    // Born to die at once: those of the last step are left, as many as the
    // births of a step allow each emitter.
    f.Emitters()->DeleteAllParameters();
    // With a life of 0 hardly anything accumulates, so it is the limit on births per step that
    // acts here and not the one on live particles.
    ask(0.0);
    engine = EngineAt(1);
    EXPECT_TRUE(engine->limited);
    EXPECT_EQ(std::size_t(Live(*engine)), 2 * nLimits::kParticleBirths);

    // The filter says so once, however often it renders.
    cHeard heard;
    for (int i = 0; i < 2; ++i)
        Frame(16, 12, 1);
    EXPECT_EQ(heard.Said().size(), 1u);
}

// Frame n reached by stepping on from frame 0, by a jump to it and back from
// a later frame, at a frame rate that steps evenly in binary (32) or not
// (25): the same particles and the same picture, wherever the limits hold the
// system back. The filter renders it so too, in a range played from its first
// frame (playback, an export) and in a range of that frame alone (a jump).
TEST_F(Particles, AFrameIsTheSamePlayedUpToJumpedToOrGoneBackTo)
{
    struct cCase {
        char const* what;
        int emitters;
        double fps, preRoll, number, scale, life;
        int frame;
        bool limited;
    } const cases[] = {
        {"two emitters of 300 a second after 30 s of pre-roll", 2, 25.0, 30.0, 300.0, 100.0, 3.0, 8, false},
        {"the most births and the most live", 1, 32.0, 0.0, 10000.0, 10000.0, 10.0, 6, true},
    };
    int const w = 48, h = 32;
    auto picture = [&](cRenderParticle& engine) {
        RGBABlock block(w, h, true);
        engine.Render(&block, false, nField::kFrame);
        return std::vector<Pixel>(block.pixels, block.pixels + w * h);
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.what);
        f.Emitters()->DeleteAllParameters();
        for (int e = 0; e < c.emitters; ++e) {
            cParameterGroup* type = AddEmitter(0, 16 + 16 * e, 4);
            Set(type, {2}, c.number);
            Set(type, {3}, c.life);
            // At 2 % the 64-pixel spot is about one pixel wide, so the drawing stays quick with
            // many particles and shows their separate positions.
            Set(type, {5, 0, 0}, 2.0);
            Set(type, {5, 0, 1}, 30.0);
            At<cParameterBoundedDouble>(f.Emitters()->Group0(e), {1})->Value(c.preRoll);
            At<cParameterBoundedDouble>(f.Emitters()->Group0(e), {3})->Value(120.0);
            At<cParameterBoundedDouble>(f.Emitters()->Group0(e), {4})->Value(c.scale);
        }
        // Comes after the loop because AddEmitter switches gravity off.
        f.gravity->Value(9.81);

        std::unique_ptr<cRenderParticle> played(f.BuildRenderer()), jumped(f.BuildRenderer()),
            back(f.BuildRenderer());
        played->frameRate = jumped->frameRate = back->frameRate = c.fps;
        // Asks for every frame in turn, including 0, as playback does.
        for (int frame = 0; frame <= c.frame; ++frame)
            played->NextTime(frame / c.fps);
        jumped->NextTime(c.frame / c.fps);
        // Overshoots by two frames first, so the second call has to go back and simulate again.
        back->NextTime((c.frame + 2) / c.fps);
        back->NextTime(c.frame / c.fps);
        EXPECT_EQ(jumped->limited, c.limited);
        // The count is compared ahead of the hashes because it says far more when the test fails.
        EXPECT_EQ(Live(*played), Live(*jumped));
        EXPECT_EQ(ParticleStateHash(*played), ParticleStateHash(*jumped));
        EXPECT_EQ(ParticleStateHash(*back), ParticleStateHash(*jumped));
        if (c.limited) {
            EXPECT_EQ(std::size_t(Live(*jumped)), nLimits::kParticlesLive);
        }
        std::vector<Pixel> const drawn = picture(*jumped);
        // An empty picture would be the same on every route, so at least one pixel must be
        // covered.
        EXPECT_NE(std::count(drawn.begin(), drawn.end(), Pixel(0)), w * h);
        EXPECT_EQ(picture(*played), drawn);
        if (c.limited)
            continue;

        RGBABlock src(w, h, true), dst(w, h, true);
        auto context = [&](int frame) {
            return cRenderContext(w, h, c.fps, 1.0, nField::kNoFieldOrder, 0, c.frame, frame, 1.0, false);
        };
        f.BeginRenderRange(0, c.frame);
        // Each frame overwrites dst, so after the loop it holds the last one, which is the frame
        // to compare.
        for (int frame = 0; frame <= c.frame; ++frame)
            f.Render(&src, &dst, context(frame));
        f.EndRenderRange(0, c.frame);
        EXPECT_EQ(std::vector<Pixel>(dst.pixels, dst.pixels + w * h), drawn);
        // Without clearing, the picture left by the played range would still be there and the
        // comparison could pass even if the jump drew nothing.
        dst.Clear();
        f.BeginRenderRange(c.frame, c.frame);
        f.Render(&src, &dst, context(c.frame));
        f.EndRenderRange(c.frame, c.frame);
        EXPECT_EQ(std::vector<Pixel>(dst.pixels, dst.pixels + w * h), drawn);
    }
}

// Raises the break once an engine has taken its budget of steps.
struct cStepBudget {
    // The engine gets the address of this flag and looks at it while stepping. It is atomic since
    // a break may be raised from another thread.
    std::atomic<bool> stop{false};
    // An absolute count and not a number left over, because the step counter runs on through all
    // the engines of the thread.
    std::uint64_t last = 0;
    // Static, so that it can be passed as a plain function pointer; the object itself comes back
    // through data.
    static void Poll(void* data)
    {
        auto* budget = static_cast<cStepBudget*>(data);
        if (cRenderParticle::StepsTakenOnThisThread() >= budget->last)
            budget->stop = true;
    }
    // Hangs the budget onto an engine. The engine then holds pointers into this object, so the
    // budget has to stay where it is for as long as the engine advances.
    void Watch(cRenderParticle& engine, std::uint64_t steps)
    {
        stop = false;
        last = cRenderParticle::StepsTakenOnThisThread() + steps;
        engine.abort = &stop;
        engine.poll = &Poll;
        engine.pollData = this;
    }
};

TEST_F(Particles, AnAdvanceEndsOnTheBreakHoweverManyStepsItTakes)
{
    AddEmitter(0, 10, 10);
    // At the highest frame rate a million seconds take two billion steps,
    // until the break; stopped, the next advance starts again.
    for (double rangeStart : {0.0, 1e12}) {
        SCOPED_TRACE(rangeStart);
        std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
        engine->rangeStart = rangeStart;
        engine->frameRate = 1000.0;
        cStepBudget budget;
        budget.Watch(*engine, 20000);
        std::uint64_t const before = cRenderParticle::StepsTakenOnThisThread();
        engine->NextTime(rangeStart + 1e6);
        // The count is exact, which shows that the engine polls after every step and takes none
        // once the flag is up.
        EXPECT_EQ(cRenderParticle::StepsTakenOnThisThread() - before, 20000u);
        // A stopped engine is somewhere between two frames, so its state must not be used as the
        // start of the next advance.
        EXPECT_FALSE(engine->started);
    }

    std::atomic<bool> stopNow{true};
    std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
    engine->frameRate = kFps;
    engine->abort = &stopNow;
    // With the flag already up, the advance ends before the first birth.
    engine->NextTime(1.0);
    EXPECT_EQ(Live(*engine), 0);
    EXPECT_FALSE(engine->started) << "the next advance starts again";
    stopNow = false;
    engine->NextTime(1.0);
    // After the break is withdrawn the same engine gives the complete result: 50 births in the
    // first second, none of them dead yet at a life of 2 s.
    EXPECT_EQ(Live(*engine), 50);
}

// Outside the one range of frame rates (0.01 to 1000 a second) the engine
// takes no step, however the rate came: a re-simulation's steps, two a frame
// and twice the rate a second of pre-roll, stay bounded whatever the rate.
// Inside it a re-simulation takes exactly those steps.
TEST_F(Particles, ARateOutsideTheRangeTakesNoStepAndInsideItTheStepsAreCounted)
{
    AddEmitter(0, 10, 10);
    At<cParameterBoundedDouble>(f.Emitters()->Group0(0), {1})->Value(10.0);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // Includes values just outside either end of the range, 0, a negative rate and not-a-number,
    // so both borders and the special cases are covered.
    for (double rate : {1e7, 2.1e6, 4.5e13, 1e300, 1000.01, 0.005, 0.0, -25.0, nan}) {
        SCOPED_TRACE(rate);
        std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
        engine->frameRate = rate;
        cStepBudget budget;
        // The budget ends the test soon should an engine start stepping after all; at 1e300 it
        // would not come to an end by itself.
        budget.Watch(*engine, 100000);
        std::uint64_t const before = cRenderParticle::StepsTakenOnThisThread();
        // The time asked for is itself extreme here: infinite for a rate of 0 and not-a-number for
        // a rate that is none.
        engine->NextTime(10.0 / rate);
        EXPECT_EQ(cRenderParticle::StepsTakenOnThisThread() - before, 0u);
        EXPECT_FALSE(engine->started);
    }
    struct {
        double rate;
        int frame;
        std::uint64_t steps;
    } const counted[] = {{1000.0, 10, 20000 + 20}, {25.0, 10, 500 + 20}, {0.01, 3, 1 + 6}};
    for (auto const& c : counted) {
        SCOPED_TRACE(c.rate);
        std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
        engine->frameRate = c.rate;
        std::uint64_t const before = cRenderParticle::StepsTakenOnThisThread();
        engine->NextTime(c.frame / c.rate);
        EXPECT_EQ(cRenderParticle::StepsTakenOnThisThread() - before, c.steps);
        EXPECT_TRUE(engine->started);
    }
}

} // namespace nParticlesTest

// A life fraction just below 1 rounds to the last entry in float: it reads the
// last value without going past the table.
TEST(ParticleLifeTable, ReadsTheEndsAndJustBelowTheEnd)
{
    nFilterStack::cRenderParticle::cLifeTable table;
    int const n = nFilterStack::cRenderParticle::kTableSize;
    // Entry i holds i, so the value read is the position in the table, and reading outside or
    // between entries shows directly.
    for (int i = 0; i < n; ++i)
        table.e[i] = float(i);
    EXPECT_EQ(table.Read(0.0), 0.0);
    EXPECT_EQ(table.Read(1.0), double(n - 1));
    EXPECT_EQ(table.Read(std::nextafter(1.0, 0.0)), double(n - 1));
    // Half a life lands in the middle of the table. With an even number of entries that is between
    // two of them, so the reading has to blend neighbours and not pick one.
    EXPECT_DOUBLE_EQ(table.Read(0.5), 0.5 * double(n - 1));
}
