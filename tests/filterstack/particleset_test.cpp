// The import of old particle preset files (".set") into a Particles filter,
// in a 25 frames per second project (the default without one): the world,
// the emitter and particle-type lines, their keys, curves and tints, and
// damaged counts and numbers.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/profile.h"
#include "filterstack/filters/particlefiles.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "keyframes/autokey.h"
#include "keyframes/keylist.h"
#include "keyframes/keysettings.h"
#include "stackfixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include <clocale>
#include <cmath>
#include <functional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

using namespace nFilterStack;
using namespace nFilterStack::nParticlePaths;
using nFilterStack::nFSFEmittersLOCAL::cEM_Array;
using nFilterStack::nFSFParticlesLOCAL::cPA_Array;

namespace nParticleSetTest {

using tLines = std::vector<std::pair<char const*, char const*>>;

// Each test states a preset as key and value strings, Write turns them into a real file in a
// temporary folder, and LoadSETFile imports that file into the filter f, whose parameters are then
// compared with the numbers in the strings. Real-valued key tracks travel in their own section,
// and the extra hook adds entries that are not plain strings, such as profiles and colours. A test
// must set extra before it calls Write, because Write runs the hook just before saving. The filter
// lives for the whole test, so a second import in the same test meets what the first one left.
class ParticleSet : public ::testing::Test {
protected:
    // A ".set" file of "Particle Data" lines; keys (id, frame, value) of
    // real-valued tracks in "Particle Keys"; returns its path.
    cWString Write(tLines const& data, std::vector<std::tuple<int, double, double>> const& keys = {},
                   char const* name = "preset.set")
    {
        cWString const path = dir.W(name);
        cFileConfig file{cFileSystemPath(path)};
        for (auto const& [key, value] : data)
            file.Set(cWString(L"Particle Data"), cWString(key, cWString::eUTF8), cWString(value, cWString::eUTF8));
        // Without keys the file gets no "Particle Keys" section at all, so those tests also cover
        // a preset that has none.
        if (!keys.empty()) {
            KeyList* list = NewKeyList("Particle World", "Part. gen. keys");
            for (auto const& [id, frame, value] : keys) {
                // Each tuple becomes one key: the list is moved to the frame and given the value
                // before the key is added there. {1, 10, 7.5} thus reads back as 7.5 at frame 10
                // on track 1.
                list->ops.addparams(list, id, "", 1, 0.0);
                list->ops.changepos(list, frame, 0);
                list->ops.setval(list, id, value);
                list->ops.addkey(list, id);
            }
            KeyListSave(list, &file, "Particle Keys");
            // The list belongs to this function. It is freed once its contents are in the file
            // object, and only the file object is needed for the save below.
            FreeKeyList(list);
        }
        // Runs before SaveFile, since anything added later would not reach the disk.
        extra(file);
        // A failed save is reported without stopping, so the path is still returned and the import
        // that follows fails as well.
        cError* error = file.SaveFile();
        EXPECT_EQ(error, nullptr);
        cError::Delete(error);
        return path;
    }

    cNoAutoKey mNoAutoKeys;
    nStackTest::cTempDir dir;
    cFSFParticles f{nullptr};
    // Does nothing by default, so tests without profiles or colours can call Write directly.
    std::function<void(cFileConfig&)> extra = [](cFileConfig&) {};
};

TEST_F(ParticleSet, AnEllipseWithOneParticleTypeImportsItsWorldShapeSettingsAndType)
{
    // The hook below holds this local by reference. That works because the hook is only called
    // from Write, while the test body is still running.
    cProfile size(cWString(L"size"));
    size.FromString(cWString(L"3 0 0 0 0 0.5 1 1 0.25 "));
    extra = [&](cFileConfig& file) {
        size.SaveSub(&file, cWString(L"Particle0-0 SizeProf"), cWString());
        file.SetPixel(cWString(L"Particle Data"), cWString(L"CPicker0-0"), Pixel(0x11223344u));
    };
    // Frame 10 of track 1: gravity; of the type's number track (id 3): 3 per frame.
    std::string const var = "0 0 2 1 50 0 1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 2 3 0 0 0.5 1 4";
    // In the World line the sixth number is the emitter count and the seventh the seed. In the
    // emitter line the twentieth number, 1, announces one particle type. The second key's id is
    // built from the type's id: 3 * 256 + 32770 = 33538.
    cWString const path = Write({{"World", "0 45 20 0 0 1 99"},
                                 {"Emitter0", "2 1 25 10 90 1.5 2 1 1 1 1 0.5 1 1 0 40 50 80 30 1 15 0.25 0"},
                                 {"Emitter0-ID", "1"},
                                 {"Emitter0-Name", "Nozzle"},
                                 {"Em0-Type0-ID", "3"},
                                 {"Em0-Type0-Name", "Spark"},
                                 {"Em0-Type0-Var", var.c_str()}},
                                {{1, 10, 7.5}, {3 * 256 + 32770, 10, 3.0}});
    EXPECT_TRUE(LoadSETFile(&f, path));

    // The plain value comes from the World line and the value at frame 10 from the key, so both
    // must survive the import side by side.
    EXPECT_EQ(f.gravity->Value(), 0.0);
    EXPECT_EQ(f.gravity->ValueTime(10), 7.5);
    EXPECT_EQ(f.windDirection->Value(), 45.0);
    EXPECT_EQ(f.windStrength->Value(), 20.0);
    EXPECT_FALSE(f.obstacleOn->Value());
    EXPECT_EQ(f.seed->Value(), 99);

    cEM_Array& e = *f.Emitters();
    ASSERT_EQ(e.ParameterCount(), 1);
    EXPECT_EQ(e.EmitterGroup(0)->UserData(), nFSFEmittersLOCAL::kEllipse);
    EXPECT_EQ(e.Parameter(0)->Name(), cWString(L"Nozzle"));
    EXPECT_EQ(e.EmitterCenter(0)->Value().x, 40.0);
    EXPECT_EQ(e.EmitterCenter(0)->Value().y, 50.0);
    EXPECT_EQ(e.EmitterWidth(0)->Value(), 80.0);
    EXPECT_EQ(e.EmitterHeight(0)->Value(), 30.0);
    EXPECT_EQ(e.EmitterDirection(0)->Value(), 15.0);
    cParameterGroup* page = e.Group0(0);
    EXPECT_TRUE(At<cParameterBool>(page, {0})->Value());
    // The file counts 25 frames; at 25 frames per second that is 1 second.
    EXPECT_DOUBLE_EQ(At<cParameterBoundedDouble>(page, {1})->Value(), 1.0);
    EXPECT_EQ(At<cParameterAngle>(page, {2})->Value(), 10.0);
    EXPECT_EQ(At<cParameterBoundedDouble>(page, {3})->Value(), 90.0);
    // Factors in the file become percentages here: 1.5 gives 150, 2 gives 200, and the friction of
    // 0.25 gives 25.
    EXPECT_EQ(At<cParameterBoundedDouble>(page, {4})->Value(), 150.0);
    EXPECT_EQ(At<cParameterBoundedDouble>(page, {5})->Value(), 200.0);
    EXPECT_EQ(At<cParameterBoundedDouble>(page, {10})->Value(), 25.0);
    EXPECT_EQ(At<cParameterBoundedDouble>(page, {11})->Value(), 50.0);
    EXPECT_TRUE(At<cParameterBool>(page, {14})->Value());

    cPA_Array* types = e.ParticleTypes(0);
    ASSERT_EQ(types->ParameterCount(), 1);
    cParameterGroup* type = types->Group(0);
    EXPECT_EQ(type->Name(), cWString(L"Spark"));
    auto* number = At<cParameterBoundedDoubleVariation>(type, {2});
    // Per-frame numbers are multiplied by the frame rate: 2 * 25 = 50 for the value and 1 * 25 =
    // 25 for its variation.
    EXPECT_EQ(number->Value().value, 50.0);
    EXPECT_EQ(number->Value().variation, 25.0);
    // The key is per frame in the file, per second here.
    EXPECT_EQ(number->ValueTime(10).value, 75.0);
    // A duration goes the other way: 50 frames / 25 = 2 seconds.
    EXPECT_DOUBLE_EQ(At<cParameterBoundedDoubleVariation>(type, {3})->Value().value, 2.0);
    EXPECT_EQ(At<cParameterBoundedDoubleVariation>(type, {5, 0, 0})->Value().value, 100.0);
    EXPECT_EQ(At<cParameterBoundedDoubleVariation>(type, {5, 0, 5})->Value().value, 100.0);
    EXPECT_EQ(At<cParameterBoundedDoubleVariation>(type, {5, 0, 0})->Profile().ToString(), size.ToString());
    EXPECT_TRUE(At<cParameterBool>(type, {5, 1, 1})->Value());
    EXPECT_TRUE(At<cParameterBool>(type, {5, 0, 8})->Value());
    EXPECT_EQ(int(types->AnimTypeParam(0)->Value()), 4);
    EXPECT_EQ(int(types->Blend(0)->Value()), 1);
    EXPECT_EQ(types->TintModeParam(0)->Value(), 1);
    // The colour keeps its first three bytes, while its alpha, the lowest byte, is replaced by the
    // opacity field: 0.5 * 255 = 127.5, cut to 127, which is 0x7f instead of 0x44.
    EXPECT_EQ(types->TintColor(0)->Value(), Pixel(0x1122337fu));
    EXPECT_EQ(int(types->TintGradientModeParam(0)->Value()), 4);
}

// Table of tint fields: P25, P26 to mode, alpha or density.
TEST_F(ParticleSet, TheTintFollowsItsModeAndOpacityFields)
{
    struct cCase {
        char const* fields;
        int mode;
        double density;
        unsigned alpha;
    };
    // With P25 = 0 the opacity goes into the alpha and the density stays at 100; an opacity of 0
    // turns the tint off and leaves the picked alpha 0x44, and 2 is limited to 255. With P25 = 1
    // the opacity becomes the density, 0.5 giving 50, and the alpha is left alone.
    cCase const cases[] = {
        {"0 0.5", 1, 100.0, 127}, {"1 0.5", 2, 50.0, 0x44}, {"0 0", 0, 100.0, 0x44}, {"0 2", 1, 100.0, 255}};
    for (cCase const& c : cases) {
        extra = [](cFileConfig& file) {
            file.SetPixel(cWString(L"Particle Data"), cWString(L"CPicker0-0"), Pixel(0x11223344u));
        };
        // The zeros fill the fields up to P24, so the case's two numbers land on P25 and P26.
        std::string const var = std::string("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ") + c.fields;
        // All cases load into the same filter. Emitter 0 must show the new case's values each
        // time, so an import has to replace the earlier emitters rather than append to them.
        ASSERT_TRUE(LoadSETFile(&f, Write({{"World", "0 0 0 0 0 1"}, {"Emitter0", "0 1 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 1"},
                               {"Em0-Type0-Var", var.c_str()}})));
        cPA_Array* types = f.Emitters()->ParticleTypes(0);
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->ParameterCount(), 1) << c.fields;
        EXPECT_EQ(types->TintModeParam(0)->Value(), c.mode) << c.fields;
        EXPECT_EQ(types->TintGradientDensityParam(0)->Value(), c.density) << c.fields;
        EXPECT_EQ(nPixel::Alpha(types->TintColor(0)->Value()), c.alpha) << c.fields;
    }
}

TEST_F(ParticleSet, ShapesSeedsAndShortLinesKeepTheirDefaults)
{
    // E1 = 7 is a point; a six-number world keeps the seed; a 20-field line
    // gives rotation 0 and friction 0 %; a line ignores E19.
    f.seed->Value(4321);
    // Emitter1 has a 21st number, 33, which becomes its direction; Emitter0 ends one field earlier
    // and so gets 0.
    ASSERT_TRUE(LoadSETFile(&f, Write({{"World", "1 2 3 1 0 3"},
                           {"Emitter0", "7 0 0 0 0 1 1 1 1 1 1 1 1 1 1 5 6 70 80 0"},
                           {"Emitter1", "1 1 0 0 0 1 1 1 1 1 1 1 1 1 0 5 6 70 80 0 33"},
                           {"Emitter2", "3 1"}})));
    // The seed was set before the import, which tells a seed left alone from one reset to a
    // default.
    EXPECT_EQ(f.seed->Value(), 4321);
    EXPECT_EQ(f.gravity->Value(), 1.0);
    EXPECT_TRUE(f.obstacleOn->Value());
    cEM_Array& e = *f.Emitters();
    ASSERT_EQ(e.ParameterCount(), 3);
    EXPECT_EQ(e.EmitterGroup(0)->UserData(), nFSFEmittersLOCAL::kPoint);
    EXPECT_FALSE(At<cParameterBool>(e.Group0(0), {0})->Value());
    EXPECT_FALSE(At<cParameterBool>(e.Group0(0), {14})->Value());
    EXPECT_EQ(e.EmitterDirection(0)->Value(), 0.0);
    EXPECT_EQ(At<cParameterBoundedDouble>(e.Group0(0), {10})->Value(), 0.0);
    EXPECT_EQ(e.EmitterGroup(1)->UserData(), nFSFEmittersLOCAL::kLine);
    EXPECT_EQ(e.EmitterWidth(1)->Value(), 70.0);
    EXPECT_EQ(e.EmitterDirection(1)->Value(), 33.0);
    // A line cut after two fields keeps the default line's fields.
    EXPECT_EQ(e.EmitterGroup(2)->UserData(), nFSFEmittersLOCAL::kRectangle);
    // The sixth field is missing here, and the default line's 1 is read as 100 %.
    EXPECT_EQ(At<cParameterBoundedDouble>(e.Group0(2), {4})->Value(), 100.0);
    EXPECT_EQ(e.ParticleTypes(2)->ParameterCount(), 0);
}

TEST_F(ParticleSet, DamagedCountsAndNumbersStayInBounds)
{
    // Two thousand million emitters announced, two present; a type count far
    // beyond the types present; numbers out of range saturate, in any locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // 1e999 overflows a double, and 99999999999 does not fit in 32 bits. The locale matters for "0
    // 0.5": where it is installed it uses a decimal comma, and a parser that followed it would
    // stop at the point and read 0 instead of 0.5.
    ASSERT_TRUE(LoadSETFile(&f, Write({{"World", "1e999 0 0 0 0 2000000000 99999999999"},
                           {"Emitter0", "0 1 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 2000000000"},
                           {"Em0-Type0-Var", "0 0.5"},
                           {"Emitter1-Name", "Second"}})));
    // The locale is shared by the whole process, so it is put back before anything else runs.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(f.Emitters()->ParameterCount(), 2);
    // The second emitter has a name but no data line; the name alone is enough for it to count as
    // present.
    EXPECT_EQ(f.Emitters()->Parameter(1)->Name(), cWString(L"Second"));
    EXPECT_EQ(f.Emitters()->ParticleTypes(0)->ParameterCount(), 1);
    // The 0.5 arrives as 50 %, which shows that the decimal point was understood.
    EXPECT_EQ(At<cParameterBoundedDouble>(f.Emitters()->ParticleTypes(0)->Group(0), {1})->Value(), 50.0);
    // The seed stops at the largest 32-bit signed integer instead of wrapping round.
    EXPECT_EQ(f.seed->Value(), 2147483647);
    EXPECT_TRUE(std::isfinite(f.gravity->Value()));

    // A missing file, or one that holds no particle set, changes nothing.
    f.seed->Value(5);
    double const gravity = f.gravity->Value();
    // This file does have a World line, but under [Main] instead of "Particle Data", so the
    // section decides whether a file holds a particle set.
    std::ofstream(dir.path + "/other.set") << "[Main]\nWorld=1 2 3 0 0 0\n";
    for (char const* name : {"missing.set", "other.set"}) {
        EXPECT_FALSE(LoadSETFile(&f, dir.W(name))) << name;
        EXPECT_EQ(f.Emitters()->ParameterCount(), 2) << name;
        EXPECT_EQ(f.gravity->Value(), gravity) << name;
        EXPECT_EQ(f.seed->Value(), 5) << name;
    }
    EXPECT_FALSE(LoadSETFile(nullptr, dir.W("missing.set")));

    // Without emitters the world still takes its keys.
    ASSERT_TRUE(LoadSETFile(&f, Write({{"World", "0 0 0 0 0 0"}}, {{1, 5, 2.0}}, "world.set")));
    EXPECT_EQ(f.gravity->ValueTime(5), 2.0);
}

} // namespace nParticleSetTest
