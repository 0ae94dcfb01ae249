/*
 * Folds an engine's settings, its borrowed parameters, the filter's keys and an optional obstacle
 * print into one running 64-bit hash. SimulationPrint starts the hash and passes it by reference
 * down through emitters, types and parameters, so the order of the calls is part of the result.
 * Parameters enter by address as well as by value, which makes prints comparable only within one
 * process and while those parameters exist.
 */
#include "filterstack/filters/particles/simulationprint.h"

#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "keyframes/keylist.h"

#include <cstring>
#include <type_traits>

namespace nFilterStack {

namespace nSimulationPrint {

// FNV-1a over the bytes given, one value at a time (no padding is read).
struct cPrint {
    std::uint64_t h = 14695981039346656037ull;
    void Bytes(void const* data, std::size_t n)
    {
        auto const* b = static_cast<unsigned char const*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(T const& v)
    {
        // A struct is rejected at compile time, as its padding could differ between equal values;
        // add its fields one by one, as AddVal does. Doubles enter by their bits, so 0.0 and -0.0
        // give different prints.
        static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>);
        Bytes(&v, sizeof v);
    }
};

void AddVal(cPrint& p, KeyVal const& v)
{
    p.Add(v.mode);
    for (double d : v.rgba)
        p.Add(d);
    p.Add(v.ival);
    p.Add(v.dval);
    for (double d : v.xyz)
        p.Add(d);
    for (double d : v.tin)
        p.Add(d);
    for (double d : v.tout)
        p.Add(d);
    for (double d : v.quat)
        p.Add(d);
    for (double d : v.extra)
        p.Add(d);
}

// Every channel: its keys, or its value when it has none.
void AddKeys(cPrint& p, KeyList const* keys)
{
    if (!keys)
        return;
    for (KeyParams const* c = keys->First(); c; c = c->Next()) {
        p.Add(c->id);
        p.Add(c->type);
        // A keyed channel's own val is skipped: it follows the list's current position, and
        // hashing it would change the print whenever time moves.
        if (!c->First()) {
            AddVal(p, c->val);
            continue;
        }
        for (KeyEntry const* k = c->First(); k; k = k->Next()) {
            p.Add(k->pos);
            AddVal(p, k->val);
        }
    }
}

// A borrowed parameter: which one, and its value at one time (the value of a
// static parameter or of one without keys).
template <class tParameter>
void AddParameter(cPrint& p, tParameter const* q)
{
    // The address goes in even when null, so an absent parameter still leaves its mark. Values
    // that keys give at times other than 0 are left to AddKeys.
    p.Add(q);
    if (q)
        p.Add(q->ValueTime(0.0));
}

// Overload resolution prefers this to the template, whose Add would not compile for a struct
// value.
void AddParameter(cPrint& p, cParameterPoint3 const* c)
{
    p.Add(c);
    if (c) {
        cPathPoint3D const v = c->ValueTime(0.0);
        p.Add(v.x);
        p.Add(v.y);
        p.Add(v.z);
    }
}

void AddParameter(cPrint& p, cParameterBoundedDoubleVariation const* v)
{
    p.Add(v);
    if (v) {
        cDoubleVariation const x = v->ValueTime(0.0);
        p.Add(x.value);
        p.Add(x.variation);
    }
}

void AddType(cPrint& p, cRenderParticle::cParticleType const& type)
{
    p.Add(type.single);
    AddParameter(p, type.follow);
    AddParameter(p, type.number);
    AddParameter(p, type.life);
    AddParameter(p, type.points);
    for (auto const* property : type.properties)
        AddParameter(p, property);
    AddParameter(p, type.align);
    p.Add(type.image);
    p.Add(type.smooth);
    p.Add(type.blend);
    p.Add(type.tintMode);
    p.Add(type.tintColour);
    p.Add(type.gradientMode);
    p.Add(type.gradientDensity);
    p.Add(type.animationType);
    // ValueTime(0.0) gives a property's value and variation but not its curve over life, so the
    // tables are hashed whole: 1024 floats, 4096 bytes, for each of the 8 properties.
    for (auto const& table : type.tables)
        p.Bytes(table.e, sizeof table.e);
    p.Bytes(type.gradient, sizeof type.gradient);
}

void AddEmitter(cPrint& p, cRenderParticle::cEmitter const& e)
{
    p.Add(e.kind);
    p.Add(e.preRoll);
    AddParameter(p, e.active);
    AddParameter(p, e.centre);
    p.Add(e.imageSource);
    AddParameter(p, e.rotation);
    AddParameter(p, e.width);
    AddParameter(p, e.height);
    AddParameter(p, e.length);
    AddParameter(p, e.emissionDirection);
    AddParameter(p, e.spread);
    for (auto const* scale : e.scales)
        AddParameter(p, scale);
    AddParameter(p, e.newParticlesLast);
    // The count marks where this emitter's types end; without it, types could shift between
    // neighbouring emitters with less to tell the layouts apart.
    p.Add(e.types.size());
    for (auto const* type : e.types)
        AddType(p, *type);
}

} // namespace nSimulationPrint
using namespace nSimulationPrint;

// Run state such as lastTime, the generator and the live particles is not added, so stepping an
// engine leaves its print alone. The engine's obstacle is not read either: the caller must
// describe it through obstaclePrint.
std::uint64_t SimulationPrint(cRenderParticle const& engine, KeyList* keys, std::uint64_t const* obstaclePrint)
{
    cPrint p;
    p.Add(engine.seed);
    p.Add(engine.rangeStart);
    p.Add(engine.frameRate);
    p.Add(engine.verticalAspect);
    p.Add(engine.outputHorizontalScale);
    p.Add(engine.outputVerticalScale);
    p.Add(engine.obstacleHorizontalScale);
    p.Add(engine.obstacleVerticalAspect);
    AddParameter(p, engine.gravity);
    AddParameter(p, engine.windDirection);
    AddParameter(p, engine.windStrength);
    p.Add(engine.emitters.size());
    for (auto const* e : engine.emitters)
        AddEmitter(p, *e);
    AddKeys(p, keys);
    p.Add(obstaclePrint != nullptr);
    if (obstaclePrint)
        p.Add(*obstaclePrint);
    return p.h;
}

} // namespace nFilterStack
