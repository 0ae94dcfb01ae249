// The page-size presets of new projects, read from "pagesize.conf" in the
// resource folder's "data" folder (section [PageSize], entries "Config=name w h
// rate ratio field"; numbers in the C locale).
#pragma once

#include "core/wstring.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// One preset of the cached list; a "/" in its name makes a sub-menu level in the
// preset popups. The ratio is the pixel aspect users see.
struct cPageSize {
    cWString name;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    double ratio = 0;
    int fieldOrder = 0;
};

// One preset of the new-project panel's list.
struct PageConfEntry {
    char name[256];
    std::int32_t width;
    std::int32_t height;
    double frameRate;
    double aspect;
    std::int32_t fieldOrder;
};

constexpr int kPageConfCount = 128; // records of a GetPageConf block; at most 127 filled

// The presets of the file, read once per run; empty when the file is missing.
std::vector<cPageSize> const& GetConfigPageSize();
// A new zeroed block of kPageConfCount records (release with free): the screen,
// the clipboard's image when it holds one, then the file's entries (those missing
// a number take the page's size and the current project's rate); the list ends at
// the first record of width 0. Null (after a warning) when memory runs out.
PageConfEntry* GetPageConf(bool buttonLabel);

// Reads the presets of an open file: defaults fill what an entry lacks; visit
// receives each entry in file order and returns false to stop. headerLine is the
// longest line read while the header is looked for.
void ReadPageSizes(std::FILE* file, PageConfEntry const& defaults, int headerLine,
                   bool (*visit)(PageConfEntry const& entry, void* data), void* data);

// Page values as typing bounds them: sides at least 1, ratio 0.25 to 4, rate
// 0.01 to 200, field order 0 to 2 (else 0).
int BoundPageSide(double side);
double BoundPageRatio(double ratio);
double BoundPageRate(double rate);
int BoundFieldOrder(int field);
