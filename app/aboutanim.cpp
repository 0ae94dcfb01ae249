#include "app/aboutanim.h"

#include "core/localstring.h"
#include "core/runparallel.h"
#include "core/wstring.h"
#include "display/blendblock.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Step units of the animation a second.
constexpr double kAboutStepsPerSecond = 35;

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);

// The credits: page 0 a heading and seven lines, page 1 localised text 29117
// and ten lines.
char const* const kPage0Heading = "Velmora Animation";
char const* const kPage0[] = {
    "Drawing and painting",     "Frame-by-frame animation", "Layers, exposures and marks",
    "Keyframed effect stacks",  "Scripts and plug-ins",     "Playback with sound",
    "Made by its own authors",
};
char const* const kPage1[] = {
    "SDL2",    "FreeType and fontconfig", "FFmpeg", "zlib",     "libjpeg",
    "libpng",  "libtiff",                 "SANE",   "libuuid",  "GoogleTest",
};

int IntSqrt(long long v)
{
    if (v <= 0)
        return 0;
    long long r = static_cast<long long>(std::sqrt(double(v)));
    while (r * r > v)
        --r;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    return int(r);
}

// One particle from the centre with a speed inside a disc of radius R / 2.
void Launch(cParticle& p, int x0, int y0, int R, Pixel colour)
{
    p.x = x0 * 256;
    p.y = y0 * 256;
    int const vx = std::rand() % R - R / 2;
    long long const s = R / 2;
    int h = IntSqrt(s * s - static_cast<long long>(vx) * vx);
    if (h < 1)
        h = 1;
    int vy = std::rand() % h;
    if (std::rand() & 1)
        vy = -vy;
    p.vx = vx;
    p.vy = vy;
    p.alive = 1;
    p.colour = colour;
}

// The colour of a particle at a brightness.
Pixel Lit(Pixel colour, int brightness)
{
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned c = (colour >> shift) & 0xffu;
        if (brightness < 256)
            c = c * unsigned(brightness < 0 ? 0 : brightness) / 256u;
        else
            c = std::min(255u, c + unsigned(brightness - 255));
        out |= Pixel(c) << shift;
    }
    return out;
}

Pixel AddSaturated(Pixel a, Pixel b)
{
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned const c = ((a >> shift) & 0xffu) + ((b >> shift) & 0xffu);
        out |= Pixel(c > 255 ? 255 : c) << shift;
    }
    return out;
}

// The four bytes of a pixel in four 16-bit lanes, and back.
inline std::uint64_t Spread(Pixel p)
{
    std::uint64_t v = p;
    return (v & 0xffu) | ((v & 0xff00u) << 8) | ((v & 0xff0000u) << 16) | ((v & 0xff000000u) << 24);
}

inline Pixel Gather(std::uint64_t v)
{
    return Pixel((v & 0xffu) | ((v >> 8) & 0xff00u) | ((v >> 16) & 0xff0000u) | ((v >> 24) & 0xff000000u));
}

struct cGlowRows {
    RGBABlock const* glow;
    RGBABlock* out;
};

// Rows first..last of the inner part (row numbers of the block).
int GlowRows(void*, int first, int last, void* data)
{
    auto const& g = *static_cast<cGlowRows const*>(data);
    int const w = g.glow->width;
    constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull;
    for (int y = first; y <= last; ++y) {
        Pixel const* up = g.glow->pixels + std::size_t(y - 1) * std::size_t(w);
        Pixel const* row = up + w;
        Pixel const* down = row + w;
        Pixel* out = g.out->pixels + std::size_t(y) * std::size_t(w);
        out[0] = 0;
        out[w - 1] = 0;
        for (int x = 1; x < w - 1; ++x) {
            std::uint64_t const sum = 19 * Spread(row[x]) +
                                      12 * (Spread(up[x - 1]) + Spread(up[x]) + Spread(up[x + 1]) +
                                            Spread(row[x - 1]) + Spread(row[x + 1])) +
                                      16 * (Spread(down[x - 1]) + Spread(down[x]) + Spread(down[x + 1]));
            out[x] = Gather((sum >> 7) & kLanes);
        }
    }
    return 0;
}

int CopyRows(void*, int first, int last, void* data)
{
    auto const& g = *static_cast<cGlowRows const*>(data);
    std::size_t const w = std::size_t(g.glow->width);
    std::memcpy(const_cast<Pixel*>(g.glow->pixels) + std::size_t(first) * w, g.out->pixels + std::size_t(first) * w,
                std::size_t(last - first + 1) * w * sizeof(Pixel));
    return 0;
}

void DrawPage(RGBABlock* block, int page)
{
    block->Clear();
    if (page == 1) {
        MakeTextAlign(0, 40, 2, block, cWString(GetLocalString(29117), cWString::eDefault));
        for (int i = 0; i < 10; ++i)
            MakeTextAlign(0, 77 + 17 * i, 2, block, cWString(kPage1[i], cWString::eDefault));
    } else {
        MakeTextAlign(0, 15, 2, block, cWString(kPage0Heading, cWString::eDefault));
        for (int i = 0; i < 7; ++i)
            MakeTextAlign(0, 40 + 17 * i, 2, block, cWString(kPage0[i], cWString::eDefault));
    }
}

} // namespace

Pixel RandColor()
{
    static Pixel const kColours[6] = {
        nPixel::Make(255, 255, 0, 0),   nPixel::Make(255, 0, 255, 0),   nPixel::Make(255, 255, 255, 0),
        nPixel::Make(255, 0, 0, 255),   nPixel::Make(255, 255, 0, 255), nPixel::Make(255, 0, 255, 255),
    };
    return kColours[std::rand() % 6];
}

cRocket* NewRocket()
{
    int const x0 = std::rand() % kAnimWidth;
    int const y0 = std::rand() % (kAnimHeight - 50);
    int const kind = std::rand();
    int const count = std::rand() % 250 + 250;
    cRocket* rocket = new (std::nothrow) cRocket;
    if (!rocket)
        return nullptr;
    rocket->particles = new (std::nothrow) cParticle[std::size_t(count)];
    if (!rocket->particles) {
        delete rocket;
        return nullptr;
    }
    rocket->count = count;
    rocket->brightness = 600;
    rocket->fade = 2;
    rocket->gravity = std::rand() % 4;
    int const R = std::rand() % kAnimWidth + 800;
    if (kind % 3 == 0) {
        Pixel const first = RandColor();
        Pixel const second = RandColor();
        for (int i = 0; i < count; ++i)
            Launch(rocket->particles[i], x0, y0, i < count / 2 ? R : R / 2, i < count / 2 ? first : second);
    } else {
        Pixel const colour = RandColor();
        for (int i = 0; i < count; ++i)
            Launch(rocket->particles[i], x0, y0, R, colour);
    }
    rocket->delay = std::rand() % 90;
    return rocket;
}

void FreeRocket(cRocket* rocket)
{
    if (!rocket)
        return;
    delete[] rocket->particles;
    delete rocket;
}

void MoveRocket(cRocket& rocket, int d, RGBABlock* glow)
{
    if (rocket.brightness <= 0)
        return;
    for (int i = 0; i < rocket.count; ++i) {
        cParticle& p = rocket.particles[i];
        if (!p.alive)
            continue;
        p.x += int(d * p.vx);
        if (p.x < 0 || (p.x >> 8) > kAnimWidth) {
            p.alive = 0;
            continue;
        }
        p.y += int(d * p.vy);
        if (p.y >= 0 && (p.y >> 8) > kAnimHeight) {
            p.y = kAnimHeight * 256;
            p.vy = -p.vy / (std::rand() & 1 ? 3 : 2);
            if (p.vy > -512) {
                p.alive = 0;
                continue;
            }
        }
        Pixel const colour = Lit(p.colour, rocket.brightness);
        p.vx *= 0.97;
        p.vy = p.vy * 0.97 + d * rocket.gravity;
        int const px = p.x >> 8, py = p.y >> 8;
        if (glow && p.y >= 0 && px < glow->width && py < glow->height) {
            Pixel& at = glow->pixels[std::size_t(py) * std::size_t(glow->width) + std::size_t(px)];
            at = AddSaturated(at, colour);
        }
    }
    rocket.brightness -= d * (rocket.brightness >= 256 ? rocket.fade * 8 : rocket.fade);
}

void GlowStep(RGBABlock* glow, RGBABlock* out)
{
    if (!glow || !out || glow->width != out->width || glow->height != out->height || glow->width < 1)
        return;
    int const w = glow->width, h = glow->height;
    if (h < 3 || w < 3) {
        out->Clear();
        glow->Clear();
        return;
    }
    std::memset(out->pixels, 0, std::size_t(w) * sizeof(Pixel));
    std::memset(out->pixels + std::size_t(h - 1) * std::size_t(w), 0, std::size_t(w) * sizeof(Pixel));
    cGlowRows rows{glow, out};
    cRunParallel inner(GlowRows, 1, h - 2, &rows);
    inner.Apply();
    cRunParallel copy(CopyRows, 0, h - 1, &rows);
    copy.Apply();
}

void MakeTextAlign(int x, int y, int align, RGBABlock* block, cWString const& text)
{
    if (!block)
        return;
    switch (align) {
    case 0:
        break;
    case 1:
        x -= StringLength(text);
        break;
    case 2:
        x = (block->width - StringLength(text)) / 2;
        break;
    default:
        return;
    }
    HTextTrans(block, x + 1, y + 1, text, kBlack);
    HTextTrans(block, x, y, text, kWhite);
}

cAboutAnimation::~cAboutAnimation()
{
    Release();
}

bool cAboutAnimation::Allocate()
{
    Release();
    mShown = AllocBlock(kAnimWidth, kAnimHeight);
    mShownOwned = true;
    mGlow = AllocBlock(kAnimWidth, kAnimHeight);
    mText = AllocBlock(kAnimWidth, kAnimHeight);
    if (mShown && mGlow && mText)
        return true;
    Release();
    return false;
}

RGBABlock* cAboutAnimation::GiveShown()
{
    mShownOwned = false;
    return mShown;
}

void cAboutAnimation::Release()
{
    if (mShownOwned)
        delete mShown;
    mShown = nullptr;
    mShownOwned = false;
    delete mGlow;
    mGlow = nullptr;
    delete mText;
    mText = nullptr;
    for (cRocket*& rocket : mRockets) {
        FreeRocket(rocket);
        rocket = nullptr;
    }
}

double cAboutAnimation::NextStep() const
{
    return mLastTimer + 1.0 / kAboutStepsPerSecond;
}

bool cAboutAnimation::Step(double now)
{
    if (!mShown || !mGlow || !mText)
        return false;
    if (mLastTimer == 0) {
        mLastTimer = now;
        return false;
    }
    int n = int((now - mLastTimer) * kAboutStepsPerSecond);
    if (n == 0)
        return false;
    if (n < 0)
        n = 1;
    if (n > 8)
        n = 8;
    int const d = 2 * n;
    mLastTimer = now;

    for (cRocket*& rocket : mRockets) {
        if (!rocket) {
            rocket = NewRocket();
            if (!rocket)
                break;
        }
        if (rocket->delay > 0) {
            rocket->delay -= d;
            continue;
        }
        MoveRocket(*rocket, d, mGlow);
        bool living = false;
        for (int i = 0; i < rocket->count && !living; ++i)
            living = rocket->particles[i].alive != 0;
        // A rocket that no longer shows is done too, else particles that came
        // to rest would hold its slot for ever.
        if (!living || rocket->brightness <= 0) {
            FreeRocket(rocket);
            rocket = nullptr;
        }
    }

    GlowStep(mGlow, mShown);
    TextFade(n, mTimerPos < 240 ? 0 : 1, mShown, true);
    mTimerPos += n;
    if (mTimerPos > 479)
        mTimerPos = 0;
    return true;
}

void cAboutAnimation::TextFade(int steps, int page, RGBABlock* dest, bool advance)
{
    if (!mText || !dest)
        return;
    if (page != mLastPart) {
        DrawPage(mText, page);
        mLastPart = page;
    }
    if (mFadePos < 40) {
        if (!mFadeStarted) {
            mLevel = 0;
            mFadeStarted = 1;
        }
        if (advance)
            mLevel = std::min(255, mLevel + 7 * steps);
    } else if (mFadePos < 200) {
        mLevel = 255;
    } else {
        if (advance)
            mLevel = std::max(0, mLevel - 7 * steps);
    }
    HBlendBlock(mText, 0, 0, dest, 0, 0, dest->width, dest->height, mLevel);
    if (mFadePos > 239) {
        mFadePos = 0;
        mFadeStarted = 0;
    }
    if (advance)
        mFadePos += steps;
}
