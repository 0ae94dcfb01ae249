/*
 * Stores a font as four configuration entries and announces changes to it. The parameter is
 * static, so no channel is involved and ValueKey only gives the notices.
 */
#include "filterstack/parameterfont.h"

#include "core/fileconfig.h"
#include "tools/custombrush/fontlist.h"

namespace nFilterStack {

namespace {

// Supplies the step argument that the base constructor requires. Character set and style stay at
// their defaults of 0.
cFontInfo StepFont()
{
    cFontInfo font;
    font.name = cWString(L"Arial Black");
    font.id = FindFontIDFromFontName("Arial Black");
    return font;
}

} // namespace

cParameterFont::cParameterFont(cFilter* filter, cWString const& name, cFontInfo const& value, eDisplay display,
                               cWString const& help)
    : cSimpleParameter<cFontInfo>(filter, name, value, eFont, true, 0, display, help, cWString(), StepFont())
{
    AppendKeyID(0, 0);
}

// Tells only the widget; the listener is called from ValueKey.
void cParameterFont::KeysChanged()
{
    cParameter::KeysChanged();
    CallUpdateGUICB(eValueChanged);
}

void cParameterFont::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

bool cParameterFont::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cFontInfo const v = Value();
    config->Set(section, prefix + L"_name", v.name);
    config->Set(section, prefix + L"_id", v.id);
    config->Set(section, prefix + L"_charset", v.charset);
    // Load reads this exact entry name, so the two must change together or saved styles are lost.
    config->Set(section, prefix + L"_stylet", v.style);
    return cParameter::Save(config, section, prefix);
}

bool cParameterFont::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Each missing entry falls back to the current font's field on its own, so a partial section
    // gives a mixture of both.
    cFontInfo v;
    v.style = config->Get(section, prefix + L"_stylet", mValue.style);
    v.charset = config->Get(section, prefix + L"_charset", mValue.charset);
    v.id = config->Get(section, prefix + L"_id", mValue.id);
    v.name = config->Get(section, prefix + L"_name", mValue.name);
    Value(v);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
