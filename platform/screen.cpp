#include "platform/screen.h"

#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/cursors.h"
#include "platform/dirtyrects.h"
#include "platform/headless.h"
#include "platform/hostname.h"
#include "platform/platformhooks.h"
#include "platform/screendraw.h"
#include "platform/screenlist.h"
#include "platform/storedplace.h"
#include "platform/xitablet.h"
#include "raster/blockcopy.h"
#include "raster/prefaultblock.h"
#include "raster/rgbablock.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

namespace {

constexpr int kStartWidth = 344;
constexpr int kStartHeight = 362;

HScreen* sgScreen = nullptr;
RGBABlock* sgBackBuffer = nullptr;
HContentRect sgContent = {50, 3, 764, 1020};
bool sgWindowOpen = false;
SDL_Window* sgWindow = nullptr;
SDL_Renderer* sgRenderer = nullptr;
SDL_Texture* sgTexture = nullptr;
cDirtyRects sgDirty;
bool sgPresentAll = false;

// A back buffer of the new size holding what the old one had in the overlap.
void ReplaceBackBuffer(int width, int height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    // A buffer of the size already holds what a new one would be given.
    if (!sgBackBuffer || sgBackBuffer->width != width || sgBackBuffer->height != height) {
        RGBABlock* fresh = AllocBlock(width, height);
        // The screen is drawn whole on every change of its size.
        PrefaultBlock(fresh);
        if (fresh && sgBackBuffer)
            HClipBlockBlock(sgBackBuffer, 0, 0, fresh, 0, 0, width, height);
        delete sgBackBuffer;
        sgBackBuffer = fresh;
    }
    sgDirty.SetBounds(sgBackBuffer ? sgBackBuffer->width : 0, sgBackBuffer ? sgBackBuffer->height : 0);
    sgDirty.AddAll();
    if (sgTexture) {
        SDL_DestroyTexture(sgTexture);
        sgTexture = nullptr;
    }
    if (sgRenderer && sgBackBuffer)
        sgTexture = SDL_CreateTexture(sgRenderer, SDL_PIXELFORMAT_ARGB32, SDL_TEXTUREACCESS_STREAMING,
                                      sgBackBuffer->width, sgBackBuffer->height);
}

void DestroyWindow()
{
    if (sgTexture)
        SDL_DestroyTexture(sgTexture);
    if (sgRenderer)
        SDL_DestroyRenderer(sgRenderer);
    if (sgWindow)
        SDL_DestroyWindow(sgWindow);
    sgTexture = nullptr;
    sgRenderer = nullptr;
    sgWindow = nullptr;
}

bool CreateSystemWindow(int x, int y, int width, int height, bool resizable)
{
    // A new window replaces the old one, as the place, size and resizability
    // are surest set when the window is made.
    DestroyWindow();
    cMBString title(cWString(GetHostSmallName(), cWString::eDefault), cWString::eUTF8);
    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    sgWindow = SDL_CreateWindow(title.Chars(), x, y, width, height, flags);
    if (!sgWindow)
        return false;
    sgRenderer = SDL_CreateRenderer(sgWindow, -1, 0);
    if (!sgRenderer)
        sgRenderer = SDL_CreateRenderer(sgWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!sgRenderer) {
        DestroyWindow();
        return false;
    }
    XiTabletAttach(sgWindow);
    return true;
}

void StoreContent(int x, int y, int width, int height)
{
    sgContent.left = x;
    sgContent.top = y;
    sgContent.right = x + width;
    sgContent.bottom = y + height;
}

// The window's frame as the window manager has told it; zero without one.
HWindowFrame WindowFrame()
{
    HWindowFrame f;
    if (!sgWindow || SDL_GetWindowBordersSize(sgWindow, &f.top, &f.left, &f.bottom, &f.right) != 0)
        return HWindowFrame{};
    return f;
}

bool HasFrame(HWindowFrame const& f)
{
    return f.top || f.left || f.bottom || f.right;
}

// The content rectangle of the window while it was last neither maximized
// nor full screen: where it goes back to, and what is stored.
HContentRect sgNormalContent;

bool WindowMaximized()
{
    return sgWindow && (SDL_GetWindowFlags(sgWindow) & SDL_WINDOW_MAXIMIZED) != 0;
}

// The usable area the first window is to fit once its frame is told, and the
// content rectangle it was asked for.
bool sgFitPending = false;
SDL_Rect sgFitArea{0, 0, 0, 0};
cPlaceRect sgFitWanted;

// The content rectangle asked for, held by the one rule to the usable area
// less the frame.
cPlaceRect FitContent(cPlaceRect const& wanted, SDL_Rect const& u, HWindowFrame const& frame)
{
    cPlaceRect const area{u.x + frame.left, u.y + frame.top, u.w - frame.left - frame.right,
                          u.h - frame.top - frame.bottom};
    return FitStoredPlace(wanted, 1, 1, area);
}

// Sizes and moves the window so that its content is the rectangle asked for,
// and it and the frame lie inside the area. The window manager may have put
// the frame where the content was asked to be: the content goes back there.
void FitWithFrame(HWindowFrame const& frame)
{
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sgWindow, &x, &y);
    SDL_GetWindowSize(sgWindow, &w, &h);
    cPlaceRect const fit = FitContent(sgFitWanted, sgFitArea, frame);
    if (fit.w != w || fit.h != h)
        SDL_SetWindowSize(sgWindow, fit.w, fit.h);
    if (fit.x != x || fit.y != y)
        SDL_SetWindowPosition(sgWindow, fit.x, fit.y);
}

// Fits the new window and its frame into the monitor's usable area, its
// content at the rectangle asked for. The window manager places a new window
// by its frame or by its content as it likes, and tells the frame only once
// the window is shown: the frame is waited for a little; one still untold is
// taken to be the window's before (expected) and the window is fitted again
// once it is told.
void FitIntoUsableArea(cScreen const& monitor, HWindowFrame const& expected, HContentRect const& wanted)
{
    if (!sgWindow)
        return;
    sgFitArea = SDL_Rect{monitor.usableX, monitor.usableY, monitor.usableWidth, monitor.usableHeight};
    sgFitWanted = cPlaceRect{wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top};
    HWindowFrame frame;
    for (int i = 0; i < 100; ++i) {
        SDL_PumpEvents();
        frame = WindowFrame();
        if (HasFrame(frame) || (i >= 20 && !HasFrame(expected)))
            break;
        SDL_Delay(10);
    }
    sgFitPending = !HasFrame(frame) && HasFrame(expected);
    FitWithFrame(HasFrame(frame) ? frame : expected);
    SDL_PumpEvents();
    sgContent = HReadContentRect();
    ReplaceBackBuffer(sgContent.right - sgContent.left, sgContent.bottom - sgContent.top);
    if (sgScreen && sgBackBuffer) {
        sgScreen->width = sgBackBuffer->width;
        sgScreen->height = sgBackBuffer->height;
    }
}

// Asks the window manager to maximize the window and waits a little for it
// (it answers at once; a window manager that does not leaves the window as
// it was): the main window then takes the maximized size before the panels
// are placed on it.
void Maximize()
{
    sgFitPending = false;
    SDL_MaximizeWindow(sgWindow);
    for (int i = 0; i < 200 && !WindowMaximized(); ++i) {
        SDL_Delay(10);
        SDL_PumpEvents();
    }
    // The size follows the state once the window manager has sized the frame.
    HContentRect const before = sgContent;
    for (int i = 0; i < 50; ++i) {
        SDL_PumpEvents();
        HContentRect const now = HReadContentRect();
        if (now.right - now.left != before.right - before.left || now.bottom - now.top != before.bottom - before.top)
            break;
        SDL_Delay(10);
    }
    sgContent = HReadContentRect();
    ReplaceBackBuffer(sgContent.right - sgContent.left, sgContent.bottom - sgContent.top);
    if (sgScreen && sgBackBuffer) {
        sgScreen->width = sgBackBuffer->width;
        sgScreen->height = sgBackBuffer->height;
    }
}

// The monitor a stored content rectangle belongs to: the one under its
// centre, else under its top-left corner, else the first.
cScreen const* MonitorOf(cScreenList const& monitors, HContentRect const& r)
{
    long long const cx = (static_cast<long long>(r.left) + r.right) / 2;
    long long const cy = (static_cast<long long>(r.top) + r.bottom) / 2;
    if (cScreen const* m = monitors.At(int(cx), int(cy)))
        return m;
    if (cScreen const* m = monitors.At(r.left, r.top))
        return m;
    return monitors.Count() > 0 ? monitors[0] : nullptr;
}

} // namespace

HScreen* HOpenScreen(HNewScreen*)
{
    HScreen* screen = new (std::nothrow) HScreen{};
    if (!screen)
        return nullptr;
    sgScreen = screen;
    screen->monitors = new cScreenList();
    cScreen const* main = (*screen->monitors)[0];
    screen->width = kStartWidth;
    screen->height = kStartHeight;
    screen->desktopWidth = screen->monitors->BBoxWidth();
    screen->desktopHeight = screen->monitors->BBoxHeight();
    screen->mainWidth = main->width;
    screen->mainHeight = main->height;
    screen->bubbles = 1;
    screen->rectPreview = RectPrev;

    SDL_Window* window = nullptr;
    MacOSXCreateWindow(&window, main->x + (main->width - kStartWidth) / 2,
                       main->y + (main->height - kStartHeight) / 2, kStartWidth, kStartHeight, false);
    BuildCursors();
    return screen;
}

void HCloseScreen(HScreen* screen)
{
    if (!screen)
        return;
    FreeCursors();
    DestroyWindow();
    sgFitPending = false;
    delete sgBackBuffer;
    sgBackBuffer = nullptr;
    sgWindowOpen = false;
    sgDirty.SetBounds(0, 0);
    delete screen->monitors;
    if (screen == sgScreen)
        sgScreen = nullptr;
    delete screen;
}

bool MacOSXCreateWindow(SDL_Window** window, int x, int y, int width, int height, bool resizable)
{
    if (!PlatformHeadless() && !CreateSystemWindow(x, y, width, height, resizable)) {
        std::string const why = std::string("the window system makes none (") + SDL_GetError() + ")";
        std::fprintf(stderr, "No window can be opened (%s): running without a display.\n", SDL_GetError());
        PlatformSetHeadless(why.c_str());
    }
    StoreContent(x, y, width, height);
    if (sgWindow)
        sgContent = HReadContentRect();
    sgWindowOpen = true;
    ReplaceBackBuffer(sgContent.right - sgContent.left, sgContent.bottom - sgContent.top);
    if (sgScreen && sgBackBuffer) {
        sgScreen->width = sgBackBuffer->width;
        sgScreen->height = sgBackBuffer->height;
    }
    if (window)
        *window = sgWindow;
    return true;
}

SDL_Window* MacOSXGetWindow()
{
    return sgWindow;
}

bool MacOSXGetWindowOpen()
{
    return sgWindowOpen;
}

HScreen* HMainScreen()
{
    return sgScreen;
}

RGBABlock* HScreenBackBuffer()
{
    return sgBackBuffer;
}

void HResizeScreen(HScreen* screen, int width, int height)
{
    if (!screen || width < 1 || height < 1)
        return;
    StoreContent(sgContent.left, sgContent.top, width, height);
    if (sgWindow) {
        SDL_SetWindowSize(sgWindow, width, height);
        sgContent = HReadContentRect();
    }
    ReplaceBackBuffer(sgContent.right - sgContent.left, sgContent.bottom - sgContent.top);
    if (sgBackBuffer) {
        screen->width = sgBackBuffer->width;
        screen->height = sgBackBuffer->height;
    }
    nPlatformHooks::RefaitVelmoraScreenBuffer();
}

void HScreenChanged(int x0, int y0, int x1, int y1)
{
    sgDirty.Add(x0, y0, x1, y1);
}

void HScreenFlush()
{
    if (!sgWindow || !sgTexture || !sgBackBuffer) {
        sgDirty.Clear();
        sgPresentAll = false;
        return;
    }
    if (sgDirty.Empty() && !sgPresentAll)
        return;
    int const stride = sgBackBuffer->width;
    for (int i = 0; i < sgDirty.Count(); ++i) {
        DirtyRect const& d = sgDirty[i];
        SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(sgTexture, &r, &pixels, &pitch) != 0)
            continue;
        for (int y = 0; y < r.h; ++y) {
            Pixel const* src = sgBackBuffer->pixels + std::size_t(d.y0 + y) * stride + d.x0;
            Pixel* dst = reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(pixels) + std::size_t(y) * pitch);
            // Premultiplied colour over opaque black is the colour itself.
            for (int x = 0; x < r.w; ++x)
                dst[x] = src[x] | 0xffu;
        }
        SDL_UnlockTexture(sgTexture);
    }
    sgDirty.Clear();
    sgPresentAll = false;
    SDL_RenderCopy(sgRenderer, sgTexture, nullptr, nullptr);
    SDL_RenderPresent(sgRenderer);
}

cDirtyRects const& HScreenPendingChanges()
{
    return sgDirty;
}

void HScreenExposed()
{
    sgPresentAll = true;
}

void HScreenWindowChanged()
{
    if (!sgWindow)
        return;
    if (sgFitPending) {
        HWindowFrame const frame = WindowFrame();
        if (HasFrame(frame)) {
            sgFitPending = false;
            FitWithFrame(frame);
        }
    }
    // The renderer follows the window's new size: show everything again.
    sgPresentAll = true;
    sgContent = HReadContentRect();
    if (!WindowMaximized())
        sgNormalContent = sgContent;
    int width = sgContent.right - sgContent.left;
    int height = sgContent.bottom - sgContent.top;
    if (!sgScreen || (width == sgScreen->width && height == sgScreen->height))
        return;
    ReplaceBackBuffer(width, height);
    if (sgBackBuffer) {
        sgScreen->width = sgBackBuffer->width;
        sgScreen->height = sgBackBuffer->height;
    }
    nPlatformHooks::RefaitVelmoraScreenBuffer();
}

void VLChangeWindowName(HScreen*, char const* title)
{
    if (!title || !sgWindow)
        return;
    cMBString text(cWString(title, cWString::eDefault), cWString::eUTF8);
    SDL_SetWindowTitle(sgWindow, text.Chars());
}

HContentRect HGetContentRect()
{
    return sgContent;
}

HContentRect HReadContentRect()
{
    if (!sgWindow)
        return sgContent;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sgWindow, &x, &y);
    SDL_GetWindowSize(sgWindow, &w, &h);
    HContentRect r;
    r.left = x;
    r.top = y;
    r.right = x + w;
    r.bottom = y + h;
    return r;
}

bool FindBestScreenPos(int x, int y, int* ox, int* oy, int* ow, int* oh)
{
    if (sgScreen) {
        if (x < 0 || y < 0 || x >= sgScreen->width || y >= sgScreen->height) {
            *ox = 0;
            *oy = 0;
            *ow = sgScreen->width;
            *oh = sgScreen->height;
            return false;
        }
        return sgScreen->monitors->FindBestScreenPos(x, y, ox, oy, ow, oh);
    }
    cScreenList monitors;
    return monitors.FindBestScreenPos(x, y, ox, oy, ow, oh);
}

HContentRect ChooseWindowRect(cScreenList const& monitors, char const* stored, HWindowFrame const& frame, bool* kept)
{
    int v[4];
    bool const valid = stored && TextInts(stored, v, 4) == 4 && v[2] > v[0] && v[3] > v[1];
    if (kept)
        *kept = valid;
    HContentRect const asked = valid ? HContentRect{v[1], v[0], v[3], v[2]} : HContentRect{50, 3, 764, 1020};
    cScreen const* monitor = valid ? MonitorOf(monitors, asked) : (monitors.Count() > 0 ? monitors[0] : nullptr);
    if (!monitor)
        return asked;
    SDL_Rect const usable{monitor->usableX, monitor->usableY, monitor->usableWidth, monitor->usableHeight};
    // Without a stored rectangle the content fills the usable area.
    auto length = [](int from, int to) {
        return int(std::min<long long>(static_cast<long long>(to) - from, std::numeric_limits<int>::max()));
    };
    cPlaceRect const wanted = valid ? cPlaceRect{asked.left, asked.top, length(asked.left, asked.right),
                                                 length(asked.top, asked.bottom)}
                                    : cPlaceRect{usable.x, usable.y, usable.w, usable.h};
    cPlaceRect const fit = FitContent(wanted, usable, frame);
    return HContentRect{fit.y, fit.x, fit.y + fit.h, fit.x + fit.w};
}

void MacOSXLoadPrefs()
{
    if (!sgScreen)
        return;
    sgScreen->fullScreen = 0;
    HContentRect r;
    HWindowFrame frame;
    if (PlatformHeadless()) {
        r = HContentRect{0, 0, kHeadlessHeight, kHeadlessWidth};
    } else {
        char stored[256];
        nPlatformHooks::LoadPrefString(L"MacOSXPrefs", L"WindowUserSize", stored, cWString(), 256);
        // The start panel's window has the frame the new one will have.
        frame = WindowFrame();
        r = ChooseWindowRect(*sgScreen->monitors, stored, frame);
    }
    sgContent = r;
    SDL_Window* window = nullptr;
    MacOSXCreateWindow(&window, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
    if (cScreen const* monitor = MonitorOf(*sgScreen->monitors, r); sgWindow && monitor)
        FitIntoUsableArea(*monitor, frame, r);
    sgNormalContent = sgContent;
    char maximized[16];
    nPlatformHooks::LoadPrefString(L"MacOSXPrefs", L"WindowMaximized", maximized, cWString(L"0"), sizeof maximized);
    if (sgWindow && TextInt(maximized) == 1)
        Maximize();
    nPlatformHooks::RefaitVelmoraScreenBuffer();
}

void MacOSXSavePrefs()
{
    // The in-memory screen has no place on a desktop worth keeping.
    if (!sgWindow)
        return;
    sgContent = HReadContentRect();
    bool const maximized = WindowMaximized();
    // Maximized, the place it goes back to is stored with the state.
    HContentRect const r = maximized ? sgNormalContent : sgContent;
    char text[64];
    nPlatformHooks::SavePrefString(L"MacOSXPrefs", L"WindowMaximized", maximized ? L"1" : L"0");
    std::snprintf(text, sizeof text, "%d %d %d %d", r.left, r.top, r.right, r.bottom);
    nPlatformHooks::SavePrefString(L"MacOSXPrefs", L"WindowUserSize", cWString(text, cWString::eDefault));
}

void DisplayBest(HScreen*) {}
void DisplayFast(HScreen*) {}
void DisplayFullSize(HScreen*) {}
void DisplayNormalSize(HScreen*) {}
// 1 raises the program's window; sending it back has no counterpart here.
void HScreenFunction(HScreen*, unsigned long code)
{
    if (code == 1 && sgWindow)
        SDL_RaiseWindow(sgWindow);
}
void VelmoraToIcon(HScreen*) {}
void VLWarpPointer(HScreen*, int, int) {}
