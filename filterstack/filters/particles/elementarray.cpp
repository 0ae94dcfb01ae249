/*
 * Stores element names in the config next to what the base class stores, and keeps the canvas
 * handles in step when the current element is deleted. Names are applied by index after the base
 * has loaded, so the elements are there to receive them; one without a key keeps its name.
 */
#include "filterstack/filters/particles/elementarray.h"

#include "core/fileconfig.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/keyname.h"

namespace nFilterStack {

bool cParticleElementArray::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    for (int i = 0; i < ParameterCount(); ++i)
        config->Set(section, prefix + KeyName("%d-Name", i), Parameter(i)->Name());
    return cParameterGroupArray::Save(config, section, prefix);
}

bool cParticleElementArray::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    bool const ok = cParameterGroupArray::Load(config, section, prefix);
    for (int i = 0; i < ParameterCount(); ++i) {
        cWString const key = prefix + KeyName("%d-Name", i);
        if (config->Exists(section, key))
            Parameter(i)->Name(config->Get(section, key, Parameter(i)->Name()));
    }
    return ok;
}

void cParticleElementArray::RebuildHandles(bool before) const
{
    auto* owner = dynamic_cast<cFSFParticles*>(mFilter);
    cMetaContext* context = owner ? owner->MetaContext() : nullptr;
    if (!context)
        return;
    if (before)
        owner->DeleteMeta(context);
    else
        owner->BuildAllMeta(context);
}

void cParticleElementArray::DeleteCurrentParameter()
{
    // The handles point into the element's parameters, so they go before it is deleted and are
    // placed anew for the elements that remain.
    RebuildHandles(true);
    cParameterGroupArray::DeleteCurrentParameter();
    RebuildHandles(false);
}

void cParticleElementArray::DeleteAllParameters()
{
    cParameterGroupArray::DeleteAllParameters();
    mCounter = 1;
}

} // namespace nFilterStack
