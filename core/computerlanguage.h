// The language of the user's first preferred language, as a language name.
#pragma once

#include "core/wstring.h"

namespace nOS {

// From LANGUAGE (its first entry), else LC_ALL, LC_MESSAGES or LANG: en "english",
// fr and fr_CA "french", de "german", ja "utf8.japanese" (letters compared
// without case); any other code as it is; "english" when none is set.
// An entry of LANGUAGE is a code as it stands (en_GB stays en_GB); a locale name
// (fr_FR.UTF-8) names its language (fr), or language and region when the table
// holds them (fr_CA).
cWString ComputerLanguage();

} // namespace nOS
