// The monitors, in the system's order; the first is the main monitor.
#pragma once

#include <vector>

class cScreen {
public:
    cScreen(int x, int y, int width, int height)
        : x(x), y(y), width(width), height(height), usableX(x), usableY(y), usableWidth(width), usableHeight(height)
    {
    }
    virtual ~cScreen() = default;

    bool Contains(int px, int py) const { return x <= px && px < x + width && y <= py && py < y + height; }

    int x, y; // global position of the top-left corner
    int width, height;
    // The part the desktop leaves to windows (without its panels and docks).
    int usableX, usableY, usableWidth, usableHeight;
    int depth = 24;
};

class cScreenList {
public:
    // The monitors the window system reports, with their usable areas
    // (headless: one 1280 x 800 monitor at the origin).
    cScreenList();
    // An empty list (tests add monitors).
    struct tEmpty {};
    explicit cScreenList(tEmpty) {}
    ~cScreenList();
    cScreenList(cScreenList const&) = delete;
    cScreenList& operator=(cScreenList const&) = delete;

    void Add(int x, int y, int width, int height) { mScreens.push_back(new cScreen(x, y, width, height)); }
    // A monitor with its usable area.
    void Add(int x, int y, int width, int height, int ux, int uy, int uw, int uh);
    int Count() const { return int(mScreens.size()); }
    cScreen const* operator[](int i) const { return mScreens[i]; }
    // The first monitor that contains the global point, or null.
    cScreen const* At(int px, int py) const;

    // Width and height of the bounding box of all monitors (-2000000 without one).
    int BBoxWidth() const;
    int BBoxHeight() const;

    // The part of the main window that a panel at window point (x, y) should
    // stay in, relative to the window's content area: the part of the content
    // area on the monitor under that point (true), else the first monitor's
    // rectangle (false).
    bool FindBestScreenPos(int x, int y, int* ox, int* oy, int* ow, int* oh) const;

private:
    std::vector<cScreen*> mScreens;
};
