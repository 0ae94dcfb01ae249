/*
 * Keeps the origin and spacing of the grid, flips its showing and snapping, and carries its
 * settings to and from the preferences. Typed, dragged and loaded numbers go through SetGrid,
 * which alone writes the four values, so the spacing can be used as a divisor. The toggles change
 * a flag, then have the current project's displays redraw through TellGridChange. Loading restores
 * the values before it may open the panel, and saving leaves the panel closed.
 */
#include "display/grid.h"

#include "core/textnumber.h"
#include "display/displayflags.h"
#include "display/displayhooks.h"
#include "display/gridpanels.h"

#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

int SnapGrid = 0;

namespace {

double sgGridX = 0, sgGridY = 0, sgGridW = 10, sgGridH = 10;

const cWString kSection(L"Grid");

// A spacing read or typed: at least 1, and a number.
double Spacing(double v)
{
    return std::isfinite(v) && v >= 1 ? v : 1.0;
}

cWString Key(char const* key)
{
    return cWString(key, cWString::eDefault);
}

void Read(char const* key, char const* def, char* out, int size)
{
    nPlatformHooks::LoadPrefString(kSection, Key(key), out, Key(def), size);
}

// The fallback covers text without a number (the end pointer has not moved) and a value that is
// not finite.
double ReadDouble(char const* key, char const* def, double fallback)
{
    char b[256];
    Read(key, def, b, sizeof b);
    char const* end = nullptr;
    const double v = TextReal(b, &end, -HUGE_VAL, HUGE_VAL);
    return end != b && std::isfinite(v) ? v : fallback;
}

int ReadInt(char const* key, int def)
{
    char d[32], b[256];
    std::snprintf(d, sizeof d, "%d", def);
    Read(key, d, b, sizeof b);
    return TextInt(b);
}

void Write(char const* key, char const* value)
{
    nPlatformHooks::SavePrefString(kSection, Key(key), Key(value));
}

void WriteF(char const* key, char const* format, double v)
{
    char b[64];
    std::snprintf(b, sizeof b, format, v);
    Write(key, b);
}

void WriteI(char const* key, int v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", v);
    Write(key, b);
}

} // namespace

double GridX()
{
    return sgGridX;
}
double GridY()
{
    return sgGridY;
}
double GridW()
{
    return sgGridW;
}
double GridH()
{
    return sgGridH;
}

// The four values are checked one by one: SetGrid(NAN, 5, 0.5, 20) keeps the old x and gives y 5,
// width 1 and height 20.
void SetGrid(double x, double y, double w, double h)
{
    if (std::isfinite(x))
        sgGridX = x;
    if (std::isfinite(y))
        sgGridY = y;
    sgGridW = Spacing(w);
    sgGridH = Spacing(h);
}

void TellGridChange()
{
    if (cMultiProject* p = cMultiProject::Current())
        MultiProject_MultiDisplayGridChange(p);
}

int ToggleGrid()
{
    // Brings any stored value back to 0 or 1: a 7 read from the preferences becomes 0, and 0
    // becomes 1.
    SnapGrid = 1 - (SnapGrid != 0);
    nDisplayHooks::BarGridChange();
    ShowGrid = SnapGrid;
    TellGridChange();
    return SnapGrid;
}

void ToggleShowGrid()
{
    ShowGrid = ShowGrid ? 0 : 1;
    TellGridChange();
}

void ToggleSnapGrid()
{
    SnapGrid = SnapGrid ? 0 : 1;
    TellGridChange();
}

// The text has alpha last while Make takes it first. In "300 0 0 128" the red wraps to 300 & 255 =
// 44.
unsigned ReadPrefColour(char const* text)
{
    int c[4] = {0, 0, 0, 0};
    TextInts(text, c, 4);
    return nPixel::Make(unsigned(c[3]) & 255, unsigned(c[0]) & 255, unsigned(c[1]) & 255, unsigned(c[2]) & 255);
}

void LoadGridPrefs()
{
    char b[256];
    int px = 0, py = 0;
    GridPanelPlace(&px, &py);
    SetGridPanelPlace(ReadInt("WIN_X", px), ReadInt("WIN_Y", py));
    Read("COLORGRID", "128 0 0 128", b, sizeof b);
    GridColor = ReadPrefColour(b);
    const double x = ReadDouble("GRIDX", "0", 0), y = ReadDouble("GRIDY", "0", 0);
    // A spacing below 1 (0 would leave the snapping undefined) is raised to 1.
    SetGrid(x, y, ReadDouble("GRIDW", "50", 50), ReadDouble("GRIDH", "50", 50));
    ShowGrid = ReadInt("SHOWGRID", 0);
    SnapGrid = ReadInt("SNAPGRID", 0);
    if (SnapGrid)
        nDisplayHooks::BarGridChange();
    // Comes last because OpenMenuGrid fills its boxes and fields from the values loaded above.
    Read("Display", "OFF", b, sizeof b);
    if (strcasecmp(b, "ON") == 0)
        OpenMenuGrid();
}

void SaveGridPrefs()
{
    // The open state is read before closing and the place after it, as AIGridMsg forgets the panel
    // and records its position on the close message.
    Write("Display", GridPanelReq() ? "ON" : "OFF");
    CloseMenuGrid();
    int px = 0, py = 0;
    GridPanelPlace(&px, &py);
    WriteI("WIN_X", px);
    WriteI("WIN_Y", py);
    WriteF("GRIDX", "%f", sgGridX);
    WriteF("GRIDY", "%f", sgGridY);
    WriteF("GRIDW", "%f", sgGridW);
    WriteF("GRIDH", "%f", sgGridH);
    WriteI("SHOWGRID", ShowGrid);
    WriteI("SNAPGRID", SnapGrid);
    char b[64];
    // Same order as ReadPrefColour reads: red, green, blue, alpha.
    std::snprintf(b, sizeof b, "%u %u %u %u", nPixel::Red(GridColor), nPixel::Green(GridColor),
                  nPixel::Blue(GridColor), nPixel::Alpha(GridColor));
    Write("COLORGRID", b);
}
