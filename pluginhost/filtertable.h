// The filter table: named entries that run a plug-in with a parameter line or
// open one of the built-in filter panels. It starts empty.
#pragma once

#include "core/wstring.h"

struct cFiltre {
    char* name;     // owned
    char* file;     // owned: plug-in name or path
    char* argument; // owned: parameter line
    int identifier;
    int plugin;     // not 0: run by file and argument; 0: a built-in panel by identifier
};

extern cFiltre* VLFilter;
extern int NumVLFiltre;

int GetNumFilter();
// Entry n's name; empty when n is out of range.
cWString GetFilterName(int n);
// Runs entry n when there is one.
void ActivePluginsNum(int n);
void GereSelectFilter(cFiltre* entry);
// The about box of the first plug-in entry of that identifier.
void AboutPluginsID(int id);
// The file of the plug-in entry named so (by file, last component, or last
// component without ".bundle"); null when none.
char const* FindPlugIn(char const* name);
// Shut-down: frees the table.
void FreeFilters();
