/*
 * Keeps a registry of living gradient parameters, filled by the constructor and emptied by the
 * destructor. A change of pen colour walks it, and each gradient updates its pen points and
 * announces itself.
 */
#include "filterstack/parametergradient.h"

#include "core/fileconfig.h"

namespace nFilterStack {

cVoidArrayPtr& GradientParameters()
{
    // Built on first use, so the list exists before the first parameter registers, whatever the
    // order of static construction.
    static cVoidArrayPtr list;
    return list;
}

void GradientAllParametersABColorChange()
{
    cVoidArrayPtr& list = GradientParameters();
    for (int i = 0; i < list.Count(); ++i)
        static_cast<cParameterGradient*>(list[i])->ABColorChange();
}

cParameterGradient::cParameterGradient(cFilter* filter, cWString const& name, cGradient const& value, bool isStatic,
                                       int keyId, eDisplay display, cWString const& help)
    : cSimpleParameter<cGradient>(filter, name, value, eGradient, isStatic, keyId, display, help, cWString(),
                                  cGradient(0))
{
    AppendKeyID(0, 0);
    GradientParameters().Append(this);
}

cParameterGradient::~cParameterGradient()
{
    // Without this the next pen change would call into a destroyed object.
    GradientParameters().RemoveFirst(this);
}

void cParameterGradient::ABColorChange()
{
    mValue.UpdateABColors();
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterGradient::ValueKey()
{
    if (!mStatic)
        return;
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

bool cParameterGradient::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    (void)mValue.Save(config, section, prefix); // keys in memory: true
    return cParameter::Save(config, section, prefix);
}

bool cParameterGradient::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    (void)mValue.Load(config, section, prefix); // points up to the bound: taken
    // Loading filled mValue in place; setting a copy of it sends the result through Value as well.
    Value(cGradient(mValue));
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
