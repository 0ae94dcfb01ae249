// Opacity mapping curves: a named pair of curves (H across, V down) with a
// mapping kind per axis (0 off, 1 whole range, 2 per row or column, 3 along
// the dragged line, 4 radial), the presets, their evaluation into tables of
// 16-bit opacities, the preview image, and their storage in parameter
// sections and ".opm" files. The fill tool owns one list and installs it as
// the current list while its panel is open.
#pragma once

#include <vector>

class cConfigPrefs;
class cFileConfig;
class cWString;
struct RGBABlock;

struct MapPoint {
    double x, y;
    friend bool operator==(MapPoint const&, MapPoint const&) = default;
};

// One curve: points in strictly increasing x, the first at x = 0 and the last
// at x = 1; joined smooth (mode 0), straight (1) or by one polynomial (2).
struct MapLIST {
    int NumPoint = 0;
    int Current = 0;
    std::vector<MapPoint> Points;
    int Mode = 0;
    int Select = 0;
};

struct OpacityLIST {
    char* Name = nullptr; // owned
    MapLIST H;
    MapLIST V;
    int Statx = 1;
    int Staty = 1;
};

// The installed list, or null; not owned.
extern OpacityLIST* sgCurrentOpacity;

// A new list in the default state named by a copy of name; null when out of memory.
OpacityLIST* CreateOpacityLIST(char const* name);
// Frees a list (nothing for null); the current list becomes null when it was this one.
void FreeOpacityLIST(OpacityLIST* list);
// A copy (name, points, modes, current points, kinds) with the H curve selected.
OpacityLIST* DuplicateOpacityLIST(OpacityLIST* list);
void InstallOpacityLIST(OpacityLIST* list);
// Both curves the diagonal, both kinds 1, the H curve selected; the name stays.
void ResetOpacity(OpacityLIST* list);
// A new list named "Preset" holding preset n (0 .. 14; any other number gives 0).
OpacityLIST* GetPreset(int n);
// The list takes preset n's curves; both kinds become 1.
void AssignPreset(OpacityLIST* list, int n);
// Target becomes a copy of source's points, mode and current point.
void CopyMapLIST(MapLIST* target, const MapLIST* source);

// Adds a point or, at an x already present, moves its y; it becomes current.
// An empty curve becomes the diagonal instead.
void InsertPoint(MapLIST* curve, double x, double y);
// Removes every inner point with a < x < b.
void DeletePointsPos(MapLIST* curve, double a, double b);
// Removes one inner point (not the first nor the last); the one before becomes current.
void DeletePointIndex(MapLIST* curve, int index);
int cmpPPoint(void const* a, void const* b);

// Evaluates a curve into table[0 .. n - 1] (entry i at x = i / (n - 1)); never
// writes past n entries.
void DrawPointLUT(const MapLIST* curve, unsigned short* table, int n);
// The current list's curves into a table; the kind, or 0 (table untouched)
// without a current list.
int FillOpacityMappingH(unsigned short* table, int n);
int FillOpacityMappingV(unsigned short* table, int n);
int GetOpacityMappingH();
int GetOpacityMappingV();
void SetOpacityMappingH(int kind);
void SetOpacityMappingV(int kind);
// The current list's H (V) curve becomes a straight stretch from (x0, y0) to
// (x1, y1), each kept within 0 .. 1.
void SetOpacityMappingLineX(double x0, double y0, double x1, double y1);
void SetOpacityMappingLineY(double x0, double y0, double x1, double y1);

// Walks one Hermite segment (cubic in y, linear in x) as 51 chords.
void CustomBezier2(double x0, double y0, double dx0, double dy0, double dx1, double dy1, double x1, double y1,
                   void (*chord)(double, double, double, double, void*), void* data);
// Calls chord for each of the curve's chords in table units (x in 0 .. length,
// y in 0 .. height, y growing with the value); the polynomial mode is sampled
// at samples + 1 positions. False when the mode draws nothing.
bool WalkMapLIST(const MapLIST* curve, double length, double height, int samples,
                 void (*chord)(double, double, double, double, void*), void* data);
// The polynomial through the points at t.
double MapPolynomial(const MapLIST* curve, double t);

// Grey shading of a list over a w x h image: H across, V down, an axis whose
// kind is 0 left out (black when both are). Null when out of memory.
RGBABlock* OpacityShade(const OpacityLIST* list, int w, int h, bool useKinds);
// A size x size preview of the current list; null without one, for a size
// below 1 or out of memory.
RGBABlock* DrawOpacityPreview(int size);
// Redraws the editor and the tool panels' previews.
void RefreshOpacityMapping(int rebuild);

// One curve's keys in a section.
void SaveMappingLIST(const MapLIST* curve, cFileConfig& file, cWString const& section);
// 1 when read; 0 (curve unchanged) when the section holds fewer than 2 points.
[[nodiscard]] int LoadMapLIST(MapLIST* curve, cFileConfig const& file, cWString const& section);
void SaveMappingLIST(MapLIST* curve, cConfigPrefs* prefs, char const* section);
[[nodiscard]] int LoadMapLIST(MapLIST* curve, cConfigPrefs* prefs, char const* section);
// The kinds in the section, the curves in section + "_MapX" and "_MapY".
void SaveOpacityLISTSection(cConfigPrefs* prefs, char const* section, OpacityLIST* list);
// A missing curve gives preset 0.
void LoadOpacityLISTSection(cConfigPrefs* prefs, char const* section, OpacityLIST* list);
// ".opm" files: [Main] Statx, Staty, the curves under [MapX] and [MapY]. The
// save writes a new file beside the old one and renames it; true on success.
[[nodiscard]] bool SaveOpacityMappingFile(const OpacityLIST* list, char const* path);
// Resets the list and reads the file; a missing curve gives preset 0. False
// (list unchanged) when the file cannot be read.
[[nodiscard]] bool LoadOpacityMappingFile(OpacityLIST* list, char const* path);

// The editor panel (opacitymappingeditor.cpp).
void OpenEditOpacityMapping();
void CloseOpacityMappingWindow();
// Whether the editor is open; its views are redrawn by RefreshOpacityMapping.
bool OpacityEditorOpen();
void RedrawOpacityEditor();
void CheckOpacityStat();
