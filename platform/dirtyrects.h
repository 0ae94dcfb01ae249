// The parts of the main window changed since it was last shown: a short list
// of rectangles, each [x0, x1) x [y0, y1), cut to the window.
#pragma once

struct DirtyRect {
    int x0, y0, x1, y1;
};

class cDirtyRects {
public:
    static constexpr int kMaxRects = 16;

    // Sets the window size; rectangles are cut to it. Forgets the pending ones.
    void SetBounds(int width, int height);
    // Adds a rectangle. One that touches or overlaps a pending rectangle is
    // merged with it; past kMaxRects everything becomes one bounding rectangle.
    void Add(int x0, int y0, int x1, int y1);
    // The whole window.
    void AddAll() { Add(0, 0, mWidth, mHeight); }

    int Count() const { return mCount; }
    DirtyRect const& operator[](int i) const { return mRects[i]; }
    bool Empty() const { return mCount == 0; }
    void Clear() { mCount = 0; }

private:
    void Merge(int i);

    int mWidth = 0;
    int mHeight = 0;
    int mCount = 0;
    DirtyRect mRects[kMaxRects];
};
