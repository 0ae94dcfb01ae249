/*
 * Looks up, runs and frees the entries of one global array, VLFilter, whose length is NumVLFiltre.
 * Running an entry goes either to GoDLLAlias with its file and argument or to a built-in panel.
 * The loops test the array pointer as well as the count, so an unfilled table simply yields
 * nothing.
 */
#include "pluginhost/filtertable.h"

#include "pluginhost/equalnocase.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/plugins.h"

#include <cstdlib>
#include <cstring>
#include <string>

cFiltre* VLFilter = nullptr;
int NumVLFiltre = 0;

int GetNumFilter()
{
    return NumVLFiltre;
}

cWString GetFilterName(int n)
{
    if (!VLFilter || n < 0 || n >= NumVLFiltre || !VLFilter[n].name)
        return cWString();
    return cWString(VLFilter[n].name, cWString::eUTF8);
}

void ActivePluginsNum(int n)
{
    if (VLFilter && n >= 0 && n < NumVLFiltre)
        GereSelectFilter(&VLFilter[n]);
}

void GereSelectFilter(cFiltre* entry)
{
    if (!entry)
        return;
    if (entry->plugin) {
        if (entry->file)
            GoDLLAlias(entry->file, entry->argument);
        return;
    }
    nHost::OpenFilterPanel(entry->identifier);
}

void AboutPluginsID(int id)
{
    for (int i = 0; VLFilter && i < NumVLFiltre; ++i)
        if (VLFilter[i].plugin && VLFilter[i].identifier == id) {
            if (VLFilter[i].file)
                InfoDLL(VLFilter[i].file);
            return;
        }
}

// The text returned belongs to the table and is valid until FreeFilters. The first matching entry
// wins.
char const* FindPlugIn(char const* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; VLFilter && i < NumVLFiltre; ++i) {
        char const* file = VLFilter[i].file;
        if (!VLFilter[i].plugin || !file)
            continue;
        if (EqualNoCase(file, name))
            return file;
        // Both ':' and '/' separate components: "fx:tools/Blur.bundle" leaves "Blur.bundle", and
        // the stem below is then "Blur".
        char const* last = file;
        for (char const* p = file; *p; ++p)
            if (*p == ':' || *p == '/')
                last = p + 1;
        if (EqualNoCase(last, name))
            return file;
        std::string stem = last;
        // The suffix has 7 characters; requiring more keeps a file named just ".bundle" from
        // matching an empty name.
        if (stem.size() > 7 && EqualNoCase(stem.c_str() + stem.size() - 7, ".bundle")) {
            stem.resize(stem.size() - 7);
            if (EqualNoCase(stem.c_str(), name))
                return file;
        }
    }
    return nullptr;
}

// The array and its strings are released with free, so they must come from malloc or its kin.
void FreeFilters()
{
    for (int i = 0; VLFilter && i < NumVLFiltre; ++i) {
        std::free(VLFilter[i].name);
        std::free(VLFilter[i].file);
        std::free(VLFilter[i].argument);
    }
    std::free(VLFilter);
    // Resetting both lets the other functions see an empty table afterwards.
    VLFilter = nullptr;
    NumVLFiltre = 0;
}
