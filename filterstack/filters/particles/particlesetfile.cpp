// The import of the older particle presets (".set"): a configuration file
// whose "Particle Data" section holds a line of numbers for the world, one per
// emitter and one per particle type, with names, identifiers, image names and
// tint colours beside them; further sections hold the keys of the animated
// values, the curves over life and the tint gradients. The file is only read.
#include "filterstack/binpopup.h"
#include "filterstack/filters/particlefiles.h"

#include "colour/gradient/gradient.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/unreadconfig.h"
#include "core/profile.h"
#include "filterstack/filters/particles/numberline.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/filterstackreaders.h"
#include "filterstack/keyname.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"
#include "keyframes/keysettings.h"
#include "platform/platformhooks.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

namespace nFilterStack {

using namespace nParticlePaths;

namespace nSetFile {

// Every value read directly by key comes from this section, and the free LoadSETFile at the end
// takes its presence as the sign that a file is a particle set. Keys, curves and gradients are
// loaded from sections of their own.
cWString const kData(L"Particle Data");

// A value as 8-bit text: the lines hold only numbers.
std::string Text(cFileConfig const* file, cWString const& key, char const* def)
{
    // A key that is there with an empty value counts as missing: def is returned, so the number
    // line is parsed from the default instead of from no text.
    cWString const value = file->Get(kData, key, def);
    if (value.IsEmpty())
        return def;
    return cMBString(value).Chars();
}

// The track of an identifier: base × 256 + offset; 0 (no track) outside the
// range of ids.
int Track(int id, long long offset)
{
    // The sum is made in 64 bits so that a large identifier from the file cannot overflow before
    // the range test. Identifier 3 with offset 32769 gives 768 + 32769 = 33537. Declare and
    // CopyTrack both skip the 0 that stands for no track.
    long long const t = 256LL * id + offset;
    return t == 0 || t < INT_MIN || t > INT_MAX ? 0 : static_cast<int>(t);
}

// A track has to be declared here before KeyListLoad runs. The start values follow the type: one
// double for 1, three doubles for 5, one int for the others, so 0.0 and 0 are not interchangeable
// in these calls.
void Declare(KeyList* keys, int id, int type)
{
    if (id == 0)
        return;
    switch (type) {
    case 1:
        keys->ops.addparams(keys, id, "", 1, 0.0);
        break;
    case 5:
        keys->ops.addparams(keys, id, "", 5, 0.0, 0.0, 0.0);
        break;
    default:
        keys->ops.addparams(keys, id, "", type, 0);
        break;
    }
}

// The keys of a track onto the first key line of a parameter.
void CopyTrack(KeyList const* from, cParameter* p, int track)
{
    // Only a parameter that can be animated and belongs to a filter with a key list takes keys;
    // otherwise the value set before stays alone. The keys arrive in the file's units, which is
    // why callers that convert units call ScaleParameter after this and not before.
    if (!p || !from || track == 0 || p->IsStatic() || !p->Filter() || !p->Filter()->Keys())
        return;
    cArray<int> const ids = p->KeyIDs();
    if (ids.Count() > 0 && ids[0] != 0)
        kl_copyline(from, p->Filter()->Keys(), track, ids[0]);
}

// The count a line announces, cut at the first index that has none of its keys.
template <class Keys>
int PresentCount(cFileConfig const* file, int announced, Keys keysOf)
{
    // With 5 announced and keys only for 0, 1, 2 and 4, the result is 3: the first gap ends the
    // count. One of the keys is enough for an index to count. A negative announcement gives 0, and
    // an absurdly large one costs a single lookup round past the last entry present.
    int n = 0;
    while (n < announced) {
        bool any = false;
        for (cWString const& key : keysOf(n))
            any = any || file->Exists(kData, key);
        if (!any)
            break;
        ++n;
    }
    return n;
}

double FrameRate()
{
    // The rate is the current project's, not one stored in the preset. Rates from the file are
    // multiplied by it and durations divided by it: at 25, a life of 50 becomes 2 and a number of
    // 2 becomes 50.
    return CurrentProjectDefaults().frameRate;
}

// The type of value is taken from T's own getter, so T is deduced from the pointer alone and the
// argument converts to it. A null p, as from a lookup that found no such parameter, is skipped.
template <class T>
void Set(T* p, decltype(std::declval<T>().Value()) value)
{
    if (p)
        p->Value(value);
}

} // namespace nSetFile

using namespace nSetFile;

namespace nFSFParticlesLOCAL {

// Appends the particle types of emitter e. The caller must already have declared their tracks and
// loaded keys, since this only copies from the list. The count is cut by the same three keys the
// caller used when declaring, so both passes see the same types.
void cPA_Array::LoadSETFiles(cFileConfig* file, int count, int e, KeyList* keys)
{
    auto keysOf = [e](int t) {
        return std::array<cWString, 3>{KeyName("Em%d-Type%d-ID", e, t), KeyName("Em%d-Type%d-Name", e, t),
                                       KeyName("Em%d-Type%d-Var", e, t)};
    };
    int const n = PresentCount(file, count, keysOf);
    for (int t = 0; t < n; ++t) {
        NewParameter(0);
        // The new type is the last of the array. From here on, at addresses the parameters and t
        // the entries in the file; the two need not be equal.
        int const at = ParameterCount() - 1;
        cParameterGroup* g = Group(at);
        if (!g)
            continue;
        g->Name(file->Get(kData, KeyName("Em%d-Type%d-Name", e, t), g->Name()));
        int const id = file->Get(kData, KeyName("Em%d-Type%d-ID", e, t), 0);

        int p1 = 0, p21 = 0, p22 = 0, p23 = 0, p24 = 0, p25 = 0, p27 = 0, p28 = 0;
        double p[33] = {};
        // The order of the arguments is the order of the numbers in the file, and each index is
        // the field's number. Fields 21 to 25, 27 and 28 are whole numbers and go to separate
        // ints, so their slots in p stay unused.
        cNumberLine line(Text(file, KeyName("Em%d-Type%d-Var", e, t), ""));
        line.ReadAll(p1, p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15],
                     p[16], p[17], p[18], p[19], p[20], p21, p22, p23, p24, p25, p[26], p27, p28, p[29], p[30],
                     p[31], p[32]);
        double const R = FrameRate();

        Set(At<cParameterBool>(g, {5, 0, 8}), p27 != 0);

        // The value is converted as it is set, 0.5 becoming 50, while the copied keys still hold
        // the file's units. ScaleParameter therefore gets the same factor, after the copy. Number
        // and life below follow the same pattern with R and 1 / R.
        auto* follow = At<cParameterBoundedDouble>(g, {1});
        Set(follow, 100.0 * p[2]);
        CopyTrack(keys, follow, Track(id, 32769));
        ScaleParameter(follow, 100.0);
        auto* number = At<cParameterBoundedDoubleVariation>(g, {2});
        Set(number, cDoubleVariation{R * p[3], R * p[4]});
        CopyTrack(keys, number, Track(id, 32770));
        ScaleParameter(number, R);
        auto* life = At<cParameterBoundedDoubleVariation>(g, {3});
        Set(life, cDoubleVariation{p[5] / R, p[6] / R});
        CopyTrack(keys, life, Track(id, 32771));
        ScaleParameter(life, 1.0 / R);
        CopyTrack(keys, Walk(g, {4}), Track(id, 32774));

        // The properties over life: page index, value, variation, curve section.
        struct cProperty {
            int index;
            double value;
            double variation;
            wchar_t const* curve;
        };
        // The index is the place on the page, not the order in the file: friction comes from
        // fields 31 and 32 at the end of the line but goes to index 4. For the percentages only
        // the value is multiplied by 100; for the rates, value and variation are both multiplied
        // by R.
        cProperty const properties[] = {
            {0, 100.0 * p[7], p[8], L"SizeProf"},      {1, R * p[9], R * p[10], L"VelocProf"},
            {2, R * p[11], R * p[12], L"WghtProf"},    {3, p[13], p[14], L"BnceProf"},
            {6, 100.0 * p[17], p[18], L"RandProf"},    {7, p[19], p[20], L"SpinProf"},
            {5, 100.0 * p[15], p[16], L"OpacityProf"}, {4, 100.0 * p[31], p[32], L"FrictionProf"},
        };
        for (cProperty const& property : properties)
            Set(At<cParameterBoundedDoubleVariation>(g, {5, 0, property.index}),
                cDoubleVariation{property.value, property.variation});
        // The section name joins both indices and the curve with a space between, such as
        // "Particle0-1 SizeProf" for the second type of the first emitter.
        for (cProperty const& property : properties)
            if (auto* v = At<cParameterBoundedDoubleVariation>(g, {5, 0, property.index}))
                (void)v->Profile().LoadSub(file, KeyName("Particle%d-%d ", e, t) + property.curve,
                                           cWString()); // none there: the curve stays

        // The source is edited as a copy and takes effect only when written back at the end. A
        // missing name key falls back to the file name the source already has; if that is empty
        // too, the image becomes the spot.
        if (auto* image = At<cParameterSequenceSource>(g, {5, 1, 0})) {
            cSequenceSource source = image->Value();
            cWString const name = file->Get(kData, KeyName("brush%d-%d", e, t), source.FileName());
            if (!name.IsEmpty()) {
                // An image is looked for beside the preset, in the folder above it, in the
                // configuration folder and in the resources, because the name in the file carries
                // no folder of this installation.
                cFileSystemPath folder = file->Path().Path();
                source.AddPath(folder);
                source.AddPath(folder.Path());
                std::string const home = nToolHooks::ConfigHome();
                if (!home.empty())
                    source.AddPath(cFileSystemPath(cWString(home.c_str(), cWString::eUTF8)));
                std::string const resources = nPlatformHooks::ResourceDir();
                if (!resources.empty())
                    source.AddPath(cFileSystemPath(cWString(resources.c_str(), cWString::eUTF8)));
                source.Type(cSequenceSource::kFile, 0, 0, name, false);
            } else {
                source.Type(cSequenceSource::kSpot, 0, 0, cWString(), false);
            }
            // The number is tested before the cast, and one outside 0 to 9 leaves the handle type
            // as it was. Fields 29 and 30 are a handle position only when it is placed by hand.
            if (p24 >= 0 && p24 <= 9) {
                source.HandleType(cSequenceSource::eHandleType(p24));
                if (p24 == cSequenceSource::kByHand)
                    source.Handle(cPoint3D(p[29], p[30], 0));
            }
            image->Value(source);
        }
        Set(At<cParameterBool>(g, {5, 1, 1}), p21 == 0);

        // Field 25 selects the gradient, with field 26 as its density in percent. Without it,
        // field 26 is the strength of the single colour: 0 turns the tint off, anything else goes
        // into the low byte of the pixel, its alpha. 0.5 gives 127.5, cut to 127.
        if (auto* colour = TintColor(at)) {
            Pixel c = file->GetPixel(kData, KeyName("CPicker%d-%d", e, t), colour->Value());
            auto* mode = TintModeParam(at);
            if (p25 != 0) {
                Set(mode, 2);
                Set(TintGradientDensityParam(at), 100.0 * p[26]);
            } else if (p[26] == 0.0) {
                Set(mode, 0);
            } else {
                Set(mode, 1);
                // Clamped while still a double, since converting a value outside the range of
                // Pixel would be undefined.
                double const alpha = std::clamp(std::trunc(255.0 * p[26]), 0.0, 255.0);
                c = (c & ~Pixel(0xff)) | Pixel(alpha);
            }
            colour->Value(c);
        }
        if (auto* gradient = TintGradient(at)) {
            // A palette a gradient cannot hold leaves the parameter as it was.
            cGradient loaded;
            if (loaded.LoadPalette(file, KeyName("Particle Gradient%d-%d", e, t), 1.0))
                gradient->Value(loaded);
        }

        // The file numbers these kinds in another order than the enum, so the table translates: 3
        // becomes 4 and 7 becomes 3. The range test keeps the index inside the table; other
        // numbers leave the new type's setting. Blending below works alike, 1 becoming 7.
        static int const animation[] = {0, 1, 2, 4, 5, 7, 8, 3, 6, 9, 10};
        if (p23 >= 0 && p23 <= 10)
            Set(AnimTypeParam(at), cRenderParticle::cParticleImage::eAnimType(animation[p23]));
        if (p28 >= 0 && p28 <= 5)
            Set(TintGradientModeParam(at), cRenderParticle::eGradientMode(p28));
        static int const blending[] = {0, 7, 1, 8, 9, 10};
        if (p22 >= 0 && p22 <= 5)
            Set(Blend(at), eBlendingModesRGBA(blending[p22]));
    }
}

} // namespace nFSFParticlesLOCAL

namespace nFSFEmittersLOCAL {

namespace {

// Read field by field, this is an active point emitter with the scales of fields 6 to 14 at 1,
// which become 100 percent, and no particle types. Field 22, the scale added at the end, starts at
// 0.
char const* const kEmitterDefault = "0 1 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0";

struct cEmitterLine {
    int e1 = 0, e2 = 0, e3 = 0, e15 = 0, e20 = 0, e23 = 0;
    double e[23] = {};

    void Read(std::string const& text)
    {
        cNumberLine line(text);
        line.ReadAll(e1, e2, e3, e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12], e[13], e[14], e15, e[16],
                     e[17], e[18], e[19], e20, e[21], e[22], e23);
    }
};

// The default line, then the file's over it.
cEmitterLine ReadEmitter(cFileConfig const* file, int index)
{
    cEmitterLine line;
    line.Read(kEmitterDefault);
    line.e[21] = 0.0;
    line.e[22] = 0.0;
    line.e23 = 0;
    // Numbers the file's line does not reach keep those of the default line, so a shorter line is
    // still complete.
    line.Read(Text(file, KeyName("Emitter%d", index), kEmitterDefault));
    return line;
}

} // namespace

// Works in two passes over the emitters, because the key section is loaded once for all of them:
// the first declares each track, KeyListLoad fills them, and the second creates the emitters and
// copies the keys. A track added to one pass needs its counterpart in the other.
void cEM_Array::LoadSETFiles(cFileConfig* file, int count, KeyList* keys)
{
    auto keysOf = [](int e) {
        return std::array<cWString, 3>{KeyName("Emitter%d", e), KeyName("Emitter%d-ID", e),
                                       KeyName("Emitter%d-Name", e)};
    };
    int const n = PresentCount(file, count, keysOf);
    auto typeCount = [&](int e) {
        int const announced = std::max(ReadEmitter(file, e).e20, 0);
        return PresentCount(file, announced, [e](int t) {
            return std::array<cWString, 3>{KeyName("Em%d-Type%d-ID", e, t), KeyName("Em%d-Type%d-Name", e, t),
                                           KeyName("Em%d-Type%d-Var", e, t)};
        });
    };

    // The tracks the keys are read into.
    for (int e = 0; e < n; ++e) {
        int const m = file->Get(kData, KeyName("Emitter%d-ID", e), 0);
        long long const b = 256LL * m;
        // Some emitter tracks are negative: identifier 2 with offset 65557 gives -512 - 65557 =
        // -66069. The scales use positive tracks, formed just like those of the particle types.
        auto negative = [&](long long offset) { return Track(0, -b - offset); };
        Declare(keys, negative(65557), 5);
        Declare(keys, negative(65543), 1);
        Declare(keys, negative(65545), 1);
        Declare(keys, negative(65546), 1);
        Declare(keys, negative(65552), 4);
        Declare(keys, negative(65541), 1);
        Declare(keys, negative(65542), 1);
        for (int k = 32771; k <= 32780; ++k)
            Declare(keys, Track(m, k), 1);
        int const types = typeCount(e);
        for (int t = 0; t < types; ++t) {
            int const id = file->Get(kData, KeyName("Em%d-Type%d-ID", e, t), 0);
            for (int k : {32769, 32770, 32772, 32771, 32773})
                Declare(keys, Track(id, k), 1);
            Declare(keys, Track(id, 32774), 0);
        }
    }
    // This also fills the three world tracks that LoadSET declared beforehand, so it has to run
    // even when there are no emitters.
    KeyListLoad(keys, file, "Particle Keys");

    double const R = FrameRate();
    for (int e = 0; e < n; ++e) {
        cEmitterLine const line = ReadEmitter(file, e);
        int const m = file->Get(kData, KeyName("Emitter%d-ID", e), 0);
        long long const b = 256LL * m;
        auto negative = [&](long long offset) { return Track(0, -b - offset); };
        // An unknown kind in the file becomes a point. The kind also decides which sizes are read
        // below: a point has none, a line only the first, an ellipse or rectangle both.
        int const kind = line.e1 == kLine || line.e1 == kEllipse || line.e1 == kRectangle ? line.e1 : kPoint;
        NewParameter(kind);
        int const at = ParameterCount() - 1;
        cParameterGroup* g = EmitterGroup(at);
        if (!g)
            continue;
        g->Name(file->Get(kData, KeyName("Emitter%d-Name", e), g->Name()));

        if (auto* centre = EmitterCenter(at)) {
            cPathPoint3D c = centre->Value();
            c.x = line.e[16];
            c.y = line.e[17];
            c.z = 0;
            centre->Value(c);
            CopyTrack(keys, centre, negative(65557));
        }
        if (auto* rotation = EmitterDirection(at)) {
            rotation->Value(line.e[21]);
            CopyTrack(keys, rotation, negative(65543));
        }
        if (kind != kPoint)
            if (auto* first = EmitterWidth(at)) {
                first->Value(line.e[18]);
                CopyTrack(keys, first, negative(65545));
            }
        if (kind == kEllipse || kind == kRectangle)
            if (auto* second = EmitterHeight(at)) {
                second->Value(line.e[19]);
                CopyTrack(keys, second, negative(65546));
            }

        cParameterGroup* page = Group0(at);
        if (auto* active = At<cParameterBool>(page, {0})) {
            active->Value(line.e2 != 0);
            CopyTrack(keys, active, negative(65552));
        }
        Set(At<cParameterBoundedDouble>(page, {1}), line.e3 / R);
        if (auto* direction = At<cParameterAngle>(page, {2})) {
            direction->Value(line.e[4]);
            CopyTrack(keys, direction, negative(65541));
        }
        if (auto* spread = At<cParameterBoundedDouble>(page, {3})) {
            spread->Value(line.e[5]);
            CopyTrack(keys, spread, negative(65542));
        }
        // The ten scales: settings index, field, track offset.
        struct cScale {
            int index;
            double value;
            int track;
        };
        // Field 22 belongs to index 10, although its neighbours take fields 11 and 12.
        cScale const scales[] = {
            {4, line.e[6], 32771},  {5, line.e[7], 32772},   {6, line.e[8], 32773},  {7, line.e[9], 32774},
            {8, line.e[10], 32775}, {9, line.e[11], 32776},  {11, line.e[12], 32777}, {12, line.e[13], 32778},
            {13, line.e[14], 32779}, {10, line.e[22], 32780},
        };
        for (cScale const& scale : scales)
            if (auto* p = At<cParameterBoundedDouble>(page, {scale.index})) {
                p->Value(100.0 * scale.value);
                CopyTrack(keys, p, Track(m, scale.track));
                nFSFParticlesLOCAL::ScaleParameter(p, 100.0);
            }
        // The flag in the file has the opposite sense: 0 switches this parameter on.
        Set(At<cParameterBool>(page, {14}), line.e15 == 0);

        if (nFSFParticlesLOCAL::cPA_Array* types = ParticleTypes(at))
            types->LoadSETFiles(file, line.e20, e, keys);
    }
}

} // namespace nFSFEmittersLOCAL

// The "Particle Data" section is not looked for here; a caller unsure of the file uses the free
// LoadSETFile, which tests for it first.
void cFSFParticles::LoadSETFile(cFileSystemPath const& path)
{
    // Not a file it may read (a folder, FIFO, device): refused before anything is touched.
    if (NotAReadableFile(path.Chars()))
        return;
    cFileConfig file(path);
    LoadSET(&file);
}

void cFSFParticles::LoadSET(cFileConfig* file)
{
    // The old emitters go before anything is read, so a load replaces them and never merges.
    mEmitters->Counter(1);
    DeleteMeta(MetaContext());
    mEmitters->DeleteAllParameters();

    double w1 = 0, w2 = 0, w3 = 0;
    // The default line has six numbers, so the seed starts from the current one and changes only
    // when the file has a seventh. w5 is read just to keep w6, the emitter count, in its place.
    int w4 = 0, w5 = 0, w6 = 0, w7 = seed->Value();
    cNumberLine world(Text(file, L"World", "0 0 0 0 0 0"));
    world.ReadAll(w1, w2, w3, w4, w5, w6, w7);
    gravity->Value(w1);
    windDirection->Value(w2);
    windStrength->Value(w3);
    obstacleOn->Value(w4 != 0);
    seed->Value(w7);

    // A temporary list, owned here and freed below once its keys are copied. The world tracks must
    // be declared before the emitters load, which reads the keys, and can be copied only after it.
    KeyList* keys = NewKeyList("Particle World", "Part. gen. keys");
    if (!keys)
        return;
    for (int track : {1, 2, 3})
        Declare(keys, track, 1);
    mEmitters->LoadSETFiles(file, w6, keys);
    CopyTrack(keys, gravity, 1);
    CopyTrack(keys, windDirection, 2);
    CopyTrack(keys, windStrength, 3);
    FreeKeyList(keys);
}

// False means the filter was not touched: it is no Particles filter, the file cannot be read, or
// it lacks the section. The parsed configuration is handed on, so the file is not opened again.
bool LoadSETFile(cFilter* filter, cWString const& path)
{
    auto* particles = dynamic_cast<cFSFParticles*>(filter);
    if (!particles)
        return false;
    // A file that holds no particle set (empty, an image ...) leaves the filter's
    // emitters as they were.
    cFileSystemPath const file(path);
    if (NotAReadableFile(file.Chars()))
        return false;
    // Said not read whole only when taken: one that is refused says only that.
    cFileConfig config(file, cFileConfig::eRead::kUnsaid);
    if (!config.Exists(nSetFile::kData))
        return false;
    particles->LoadSET(&config);
    SayIfNotReadWhole(config);
    return true;
}

// An old particle preset the bin menu imports into a Particles filter.
cSettingsReader ParticleSetReader()
{
    // The sample is the smallest set that passes the section test: no emitters and a seed of 1.
    return cSettingsReader{
        "particle set file", "[Particle Data]\nWorld=0 0 0 0 0 0 1\n",
        [](std::string const& folder) { return PlaceIn(folder, "particles.set"); },
        // As the bin menu imports one, saying why it is not taken.
        [](char const* path) {
            cFSFParticles particles(nullptr);
            cBinPopupGUI::ImportFrom(cWString(path, cWString::eUTF8), nullptr, &particles);
        }};
}

} // namespace nFilterStack
