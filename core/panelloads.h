// The loads the panels offer: each takes the name of a file the user chose and
// brings the file in as its panel does (as a project, a layer, the brush, the
// paper, a palette, a stack, an icon). Every panel registers its own loads where
// it defines them, so the list holds each load the program has.
#pragma once

#include <vector>

struct cPanelLoad {
    char const* name;               // what is loaded and where, for a reader
    int (*load)(char const* path);  // 1 when the file was brought in, else 0
    bool quiet = false;             // a listing's load: a file it cannot read is shown, never said
};

// Adds a load to the list; answers true, so that a file can register at its
// start-up: `bool const registered = RegisterPanelLoad({...});`.
bool RegisterPanelLoad(cPanelLoad load);
// Every registered load, in the order of registration.
std::vector<cPanelLoad> const& PanelLoads();
