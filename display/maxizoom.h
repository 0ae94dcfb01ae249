// A display window of a project: the project's display header followed by the
// window's own view (zoom, rotation, centre, aspect), its overlay and the
// reduced picture used at small zooms. Maps project coordinates to display
// coordinates (the overlay's pixels) and back.
#pragma once

#include "core/context2d.h"
#include "core/pixel.h"
#include "core/point2d.h"
#include "project/multidisplay.h"
#include "raster/heldmemory.h"

#include <cstdint>
#include <vector>

class cHud;
class cOSPixelBlock;
class cWString;
struct HReq;
struct RGBABlock;

struct MaxiZoom : MultiDisplay {
    // Notices a display window accepts.
    static constexpr unsigned long kNotifyMask = 0x1FF9FFC;

    MaxiZoom();
    ~MaxiZoom();
    MaxiZoom(MaxiZoom const&) = delete;
    MaxiZoom& operator=(MaxiZoom const&) = delete;

    // Project to display coordinates, and back.
    void ProjectToHud(nGeometry::cContext2D& context) const;
    void HudToProject(nGeometry::cContext2D& context) const;
    // Display coordinates to those of the project image scaled by s.
    void HudToProject(nGeometry::cContext2D& context, double s) const;

    // Redraws the display rectangle covering the project rectangle.
    void Refresh(int x, int y, int w, int h, unsigned long flags);
    // Resamples a rectangle of display coordinates.
    void RefreshDisplayArea(int x, int y, int w, int h, unsigned long flags);
    // Brings the reduced picture up to date over a project rectangle; false
    // when it cannot be made.
    bool DoSmallMap(int x, int y, int w, int h);
    // Reloads the overlay's transforms, clears it and redraws the whole project.
    void RefreshAll();
    // The requester's refresh: its rectangle to the screen, the display area from the overlay.
    void RefreshReq(HReq* r, int x, int y, int w, int h);
    // After each event: the overlay's invalid area to the screen.
    void PostEvent();
    // Replaces the overlay by one of the display area's size (null when none can be made).
    void MakeHud(int w, int h);
    // Sets the horizontal zoom (refused unless finite and positive) and derives the vertical one.
    [[nodiscard]] bool SetZoom(double zoom);
    // The centre of the part of the display area on the monitor showing (x, y) of the area.
    cPoint2D GetCenter(int x, int y) const;

    // Furniture: gadgets, title, area information, sliders, hiding and layouts.
    void CreateButtons();
    void DrawName();
    cWString GetAreaInfo() const;
    void RecalcSliders(bool set);
    void Hide();
    void Resize(int x, int y, int w, int h);
    void HideAllButtonMode(bool mode);
    // The anchor's position on the main window, kept while the requester changes.
    void SaveCenterScreen();
    void RestoreCenterScreen();

    // View commands. Zoom factors that are not finite or not positive are refused.
    void ChangeFactor(double f);
    void SetFactorPos(double f, double px, double py);
    void Fit();
    void FitReq();
    void Full();
    void Show();
    void Aspect(bool on);
    void ResetHud();
    void SlideZoom(int direction);
    int RefreshChange(void* data, unsigned long code);
    void BlitVideo(cOSPixelBlock* frame, bool playback);
    // Stores the floating requester's position and size.
    void StoreReqGeometry();
    // What the preferences keep of the window: its own place and size (those
    // it shows at when the program fitted none), and the screen point under
    // the page's centre with the window there.
    void StoreOwnGeometry();
    // Redraws the whole requester once no rebuild is under way.
    void EndBusy();
    // While a layout lives (opening or resizing the window), refreshes of the
    // picture only mark it stale: the one who laid the window out draws it
    // once at the end with RefreshAll.
    class cLayout {
    public:
        explicit cLayout(MaxiZoom* z) : mZoom(z) { ++z->layouts; }
        ~cLayout() { --mZoom->layouts; }
        cLayout(cLayout const&) = delete;
        cLayout& operator=(cLayout const&) = delete;

    private:
        MaxiZoom* mZoom;
    };

    int shutdownMode = 0;
    HReq* req = nullptr;
    int reqX = 0, reqY = 0, reqW = 0, reqH = 0;
    int reqMode = 0;
    unsigned char hideAllButtons = 0;
    double zoomX = 1.0;
    double zoomY = 1.0;
    int areaX = 0, areaY = 0;
    int areaW = -1, areaH = -1;
    int centerScreenX = 0, centerScreenY = 0;
    double displayAspect = 1.0;
    unsigned char aspectOn = 1;
    unsigned char zoomVideo = 0;
    cHud* hud = nullptr;
    unsigned char hudDirty = 0;
    int busy = 0;
    int layouts = 0; // cLayout scopes alive
    int draws = 0;   // passes of the resampler into the overlay, whole or in part
    int videoPause = 0;
    double angle = 0.0;
    double centerHudX = 0.0, centerHudY = 0.0;
    int hScrollMin = 0, hScrollMax = 0, vScrollMin = 0, vScrollMax = 0;
    int hScrollTotal = 0, hScrollVisible = 0, hScrollPos = 0;
    int vScrollTotal = 0, vScrollVisible = 0, vScrollPos = 0;
    RGBABlock* smallMap = nullptr;
    int smallMapFactor = 0;
    cHeldMemory smallMapHeld; // the reduced picture in the held total
    // The resampler's column table, kept from refresh to refresh.
    std::vector<std::int32_t> columns;
};

// The callbacks a display window installs in its header.
void MaxiZoom_RefreshArea(MultiDisplay* d, int x, int y, int w, int h, unsigned long flags);
void MaxiZoom_RefreshPixel(MultiDisplay* d, int x, int y, unsigned long flags);
int MaxiZoom_PointerWrap(MultiDisplay* d, double x, double y, double* px, double* py);
void MaxiZoom_PreviewClear(MultiDisplay* d);
void MaxiZoom_SelectionChange(MultiDisplay* d);
cHudContext* MaxiZoom_HudContext(MultiDisplay* d);
// Fills the header's callbacks (refresh, previews, pointer, overlay).
void MaxiZoom_InstallCallbacks(MaxiZoom* z);

// The zoom steps, ended by 0.
double const* TableZoom();
// The zoom below which (horizontally or vertically) a display is filtered.
extern double sgAARatio;
// Sets it and refreshes the current project's displays; refused unless finite.
void SetZoomAARatio(double ratio);
// Asks the user for it.
void SetZoomAARatio();
int IsZoomVideoOn(void* display);
// The interface background colour that the display area shows outside the picture.
Pixel DisplayBackgroundColour();

// Opens a display window for the current project; 1 when one was opened. Its
// place is kept in sight as by KeepControlsInSight before it is laid out, so
// that it is laid out once.
int OpenMultiMaxiZoom();
// A floating display window placed (reopened, restored) with its furniture
// rows in sight: program-placed panels move off them, the window moves clear
// of the rest, shorter or narrower with the page fitted again where the free
// area is short. A fit: its own place stays. stored: at a place of the user's
// own, which no cascade step moves. The caller draws the picture afterwards
// (RefreshAll).
void KeepControlsInSight(MaxiZoom* display, bool stored);
