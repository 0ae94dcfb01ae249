// The two element arrays of the Particles filter: its emitters, and in each
// emitter its particle types. Elements are groups reached by position; the
// accessors return the typed parameter at a path inside element i, or null
// where another class (or nothing) stands there. Elements are named by the
// text of their kind and the array's counter, saved under "<prefix><i>-Name".
#pragma once

#include "blend/blendingmodes.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/filters/particles/elementarray.h"

struct KeyList;

namespace nFilterStack {

class cParameterAngle;
class cParameterBool;
class cParameterBoundedDouble;
class cParameterBoundedDoubleVariation;
class cParameterColorAlpha;
class cParameterGradient;
class cParameterGroup;
class cParameterGroupEnum;
class cParameterPoint3;

namespace nFSFParticlesLOCAL {

class cPA_Array : public cParticleElementArray {
public:
    using cParticleElementArray::cParticleElementArray;

    cArray<cWString> ParameterList() override;
    // Type 0 only: one particle type with its defaults.
    void NewParameter(int type) override;
    // Values and keys of one particle type onto another of this array.
    void CopyParameter(cParameter* destination, cParameter const* source, int type) override;

    // Appends a copy (values and curves, no keys) of each element present in source.
    void CopyFrom(cPA_Array const* source);
    // Appends the particle types of emitter e of an old preset file, their
    // keys from the file's key list (at most count, as many as the file has).
    void LoadSETFiles(cFileConfig* file, int count, int e, KeyList* keys);

    cParameterGroup* Group(int i) const;
    cParameterGroupEnum* GroupEnum(int i);
    cParameterGroupEnum const* GroupEnum(int i) const;
    cParameterBoundedDoubleVariation* Velocity(int i) const;
    cParameterBoundedDoubleVariation* Weight(int i) const;
    cParameterBoundedDoubleVariation* Friction(int i) const;
    cParameterEnum<cRenderParticle::cParticleImage::eAnimType>* AnimTypeParam(int i) const;
    cParameterEnum<eBlendingModesRGBA>* Blend(int i) const;
    cParameterGroupEnum* TintModeParam(int i) const;
    cParameterColorAlpha* TintColor(int i) const;
    cParameterGradient* TintGradient(int i) const;
    cParameterEnum<cRenderParticle::eGradientMode>* TintGradientModeParam(int i) const;
    cParameterBoundedDouble* TintGradientDensityParam(int i) const;

private:
    // Builds one element named by the counter; with a source element, its values.
    cParameterGroup* Build(cParameterGroup const* source);

};

// Keys of every line of a parameter multiplied by the factor; its value stays.
void ScaleParameter(cParameter* p, double factor);

} // namespace nFSFParticlesLOCAL

namespace nFSFEmittersLOCAL {

// Emitter shapes; kImage is never offered and emits nothing.
enum eEmitterKind : int { kPoint = 0, kLine = 1, kEllipse = 2, kRectangle = 3, kImage = 4 };

class cEM_Array : public cParticleElementArray {
public:
    using cParticleElementArray::cParticleElementArray;

    cArray<cWString> ParameterList() override;
    // Types 0 to 4; any other builds nothing.
    void NewParameter(int type) override;
    void CopyParameter(cParameter* destination, cParameter const* source, int type) override;

    void CopyFrom(cEM_Array const* source);
    // Appends the emitters of an old preset file with their particle types,
    // their keys from the file's key list (at most count, as many as the file has).
    void LoadSETFiles(cFileConfig* file, int count, KeyList* keys);

    cParameterGroup* EmitterGroup(int i) const;
    cParameterPoint3* EmitterCenter(int i) const;
    cParameterAngle* EmitterDirection(int i) const;
    cParameterBoundedDouble* EmitterWidth(int i) const;
    cParameterBoundedDouble* EmitterHeight(int i) const;
    // Page 0 of the element's settings.
    cParameterGroup* Group0(int i) const;
    // The settings of element i and its particle-type array.
    cParameterGroupEnum* Settings(int i) const;
    nFSFParticlesLOCAL::cPA_Array* ParticleTypes(int i) const;

    // Where the settings stand in an element of a kind; -1 for none.
    static int SettingsIndex(int kind);

private:
    cParameterGroup* Build(int type, cParameterGroup const* source);

};

} // namespace nFSFEmittersLOCAL

} // namespace nFilterStack
