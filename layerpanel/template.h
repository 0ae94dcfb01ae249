// Project templates: a project's settings and layer structure, without images,
// kept as configuration files in the "templates" folder of the current
// configuration; new projects start from one.
#pragma once

#include "core/limits.h"
#include "core/wstring.h"

#include <string>

class cMultiProject;

// The id of a template menu's line of no template; its line that says there
// are none takes the id below. The templates it lists take their index, at
// most nLimits::kMenuTemplates of them.
inline constexpr int kNoTemplate = 1000000;
static_assert(kNoTemplate - 1 >= nLimits::kMenuTemplates);

// The file name of the current project template; empty when none.
cWString Template();
// Makes the template current (empty: none).
void Template(cWString const& name);

// The templates folder of the current configuration, without a trailing "/".
std::string ProjectTemplatesFolder();
// The file name of a typed template name: every character other than an ASCII
// letter, digit, blank, "-", "_" or "." becomes "_".
std::string TemplateFileName(char const* typed);

// Asks for a name and writes the current project as a template (a warning when it
// cannot be written).
void SaveProjectAsTemplate();
// Writes the project as the template file at path (named name); false when the
// file could not be written.
[[nodiscard]] bool WriteProjectTemplate(cMultiProject* project, std::string const& path, char const* name);
// Applies the template file of that name to a project just made with one still
// layer: settings, layers, marks; the undo lists are emptied. The template is
// read and checked whole first: one whose frames go past those a project holds,
// or whose layers ask more image records than memory allows, is refused after
// one warning that names it, and a pending quit stops the reading; then, false,
// the project is left as it was made.
bool BuildProjectFromTemplate(cMultiProject* project, cWString const& name);
