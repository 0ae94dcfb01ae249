// The loads the panels offer: each takes the name of a file the user chose and
// brings the file in as its panel does (as a project, a layer, the brush, the
// paper, a palette, a stack, an icon). Each folder defines its loads beside the
// panel (a function answering its cPanelLoad) and registers them all from one
// function of the folder, which the shell calls at start-up.
#pragma once

#include <vector>

struct cPanelLoad {
    char const* name;               // what is loaded and where, for a reader
    int (*load)(char const* path);  // 1 when the file was brought in, else 0
    bool quiet = false;             // a listing's load: a file it cannot read is shown, never said
};

// Adds a load to the list; one of a name already listed is left out.
void RegisterPanelLoad(cPanelLoad const& load);
// Every registered load, in the order of registration.
std::vector<cPanelLoad> const& PanelLoads();
