// The storage of a localised string table: four levels of 256-entry pages on the
// bytes of the number, high to low; a leaf entry holds a text (bytes and a 0).
#pragma once

#include "core/vllist.h"

struct Table32 {
    VLListEntry link;  // in sgLocalList
    void* pages[256];  // indexed by bits 24-31 of the number
};

// The program's table; null before InitSysLocal and after FreeSysLocalTable.
extern Table32* sgGlobalLocal;
// Every table made by LoadLocalString, newest first.
extern VLListHeader sgLocalList;
