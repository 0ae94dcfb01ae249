// The project settings panels: new project, project modification, preview
// settings, and project templates.
#pragma once

#include "layerpanel/modifyproject.h"
#include "layerpanel/newproject.h"
#include "layerpanel/previewset.h"
#include "layerpanel/template.h"
