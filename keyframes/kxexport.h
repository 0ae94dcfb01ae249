// Export of a motion path's channels as motion files of the KX 3D animation
// program (".mot", text): an options requester (origin, scale and unit,
// channels), then one file per chosen channel group, named after the chosen
// file with a fixed suffix ("_motion", "_updown", ...). Interface thread only.
#pragma once

#include <string>

struct HReq;
struct KeyList;

// The export options, reset at every export but for flipX.
struct cKxParam {
    double originX = 0.0, originY = 0.0; // the path point that becomes 0, image pixels
    double scaleX = 1.0, scaleY = 1.0;
    int unit = 4;       // index of the unit table
    int flipX = 0;      // x mirrored
    int flipY = 1;      // y mirrored: image y grows downward, file y upward
    int aspect = 0;     // y scaled by height / width
    int channels = 1;   // bit k: channel group k
};

cKxParam& KxParam();
// The tab shown when the requester opens: 0 origin, 1 scale, 2 channels.
int& ExportTabs();

// Runs the options requester, then writes the files: 1 when the export ran
// (files the user chose not to replace are skipped), 0 when the requester was
// cancelled or a file could not be written (after a warning).
[[nodiscard]] int WriteKXMotionPath(KeyList* list, char const* name);

// The chosen name without its motion-file suffix ("walk_motion.mot" -> "walk").
std::string KXBaseName(char const* name);
// The unit factor of an index (1.0 outside the table).
double KXUnitFactor(int unit);
// Writes the files of the channel groups set in options for a page of width x
// height at rate frames per second: 1, or 0 when a file could not be written.
[[nodiscard]] int WriteKXFiles(KeyList* list, std::string const& base, cKxParam const& options, double width, double height,
                               double rate);
// The text of one group's motion file.
std::string KXMotionText(KeyList* list, int group, cKxParam const& options, double width, double height,
                         double rate);

// The options requester, run modally: 1 confirmed, -1 cancelled (0 when it
// cannot be opened). Without a display, input used up, it takes its defaults.
int RunKXOptions();
int AIExportKXMsg(HReq* req, int msg, void* data);
void OpenExportOrigin(HReq* req);
void OpenExportScale(HReq* req);
void OpenExportChannel(HReq* req);
void RedrawUnitsBin(HReq* req);
