/*
 * Compares the pixels a display draws with values worked out again from the mapping and the
 * sampling rules. A test calls Make, sets the view, refreshes, then lets Mismatches ask Expected
 * about each overlay pixel. Expected reads the display's current zoom, angle and centre, so the
 * view must not change between the refresh and the comparison. The remaining tests check single
 * pixels or rectangles for partial refreshes, unusable zooms, hidden displays and video fading.
 */
#include "display/hud.h"
#include "display/maxizoom.h"

#include "blend/rowisa.h"
#include "core/widevectors.h"
#include "display/displayarea_avx512.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

class RedrawTest : public ::testing::Test {
protected:
    // Replaces both the project and the display, so zoom, angle and centre must be set after it,
    // not before.
    void Make(int W, int H, int areaW, int areaH)
    {
        project = std::make_unique<cMultiProject>(W, H, "redraw", 25.0, 1.0, 0, 0);
        // Expected rebuilds its reduced picture only when the factor changes, so one left over
        // from the previous project would be reused for the new noise.
        reduced.reset();
        // The fixed seed gives the same noise for the same size, which lets images from separate
        // calls be compared.
        std::mt19937 rng(7);
        for (int i = 0; i < W * H; ++i)
            project->mWork->pixels[i] = rng();
        zoom = std::make_unique<MaxiZoom>();
        zoom->mProject = project.get();
        // With reqMode at 0 the display counts as hidden and a refresh draws nothing.
        zoom->reqMode = 1;
        zoom->MakeHud(areaW, areaH);
    }
    Pixel Source(RGBABlock const* s, int x, int y) { return s->pixels[y * s->width + x]; }

    // What the overlay must show, from the mapping and the sampling rules: a pixel, or
    // for filtered views the exact bilinear value of each channel.
    struct Want {
        // True when channel holds exact bilinear values to compare with a tolerance; false when
        // pixel must match bit for bit, as for the background and unfiltered views.
        bool sampled;
        Pixel pixel;
        double channel[4];
    };
    Want Expected(int c, int r, bool filtered)
    {
        RGBABlock const* src = project->mWork;
        nGeometry::cContext2D m;
        if (zoom->zoomX <= 0.5) {
            // Zooms up to one half are sampled from a picture reduced by a whole factor: 0.3 gives
            // 3 and 0.25 gives 4.
            const int n = int(1.0 / zoom->zoomX), W = src->width, H = src->height;
            if (!reduced || reducedFactor != n) {
                reducedFactor = n;
                // Sizes round up, so 41 pixels reduced by 3 make 14. At least two each way are
                // kept because the bilinear mix reads a neighbour; padding keeps the background
                // colour.
                reduced = std::make_unique<RGBABlock>(std::max(2, (W + n - 1) / n), std::max(2, (H + n - 1) / n), true);
                reduced->Fill(DisplayBackgroundColour());
                for (int j = 0; j < (H + n - 1) / n; ++j)
                    for (int i = 0; i < (W + n - 1) / n; ++i) {
                        Pixel v = 0;
                        for (int k = 0; k < 32; k += 8) {
                            // Averages an n by n block per channel. Blocks over the edge repeat
                            // the last column or row: with width 41 and n = 3, the last block
                            // reads columns 39, 40 and 40.
                            int sum = 0;
                            for (int b = 0; b < n; ++b)
                                for (int a = 0; a < n; ++a)
                                    sum += (Source(src, std::min(n * i + a, W - 1), std::min(n * j + b, H - 1)) >> k) &
                                           255;
                            // The average is truncated, not rounded: for n = 4 a sum of 1000 gives
                            // 62.5 and is stored as 62.
                            v |= Pixel(int(float(sum) * (1.0f / float(n * n)))) << k;
                        }
                        reduced->pixels[j * reduced->width + i] = v;
                    }
            }
            src = reduced.get();
            // The extra scale makes the transform yield positions in reduced pixels instead of
            // project pixels.
            zoom->HudToProject(m, 1.0 / n);
        } else {
            zoom->HudToProject(m);
        }
        const cPoint2D p = m.Apply(cPoint2D(c + 0.5, r + 0.5));
        // Written as a negated test so that a NaN position also counts as outside.
        if (!(p.x >= 0 && p.y >= 0 && p.x < src->width && p.y < src->height))
            return {false, DisplayBackgroundColour(), {}};
        if (!filtered) {
            // At zoom one a pixel centre lands on a whole project coordinate. In an unrotated view
            // the small nudge stops a rounding error such as 6.9999999999 from truncating to 6
            // instead of 7.
            const cPoint2D q = m.Apply(cPoint2D(c + 0.50000001, r + 0.50000001));
            return {false, Source(src, std::min(int(q.x), src->width - 1), std::min(int(q.y), src->height - 1)), {}};
        }
        // Pixel values sit at half positions, hence the shift by 0.5. Clamping repeats the border:
        // a position of 0.2 becomes -0.3 and then 0.
        const double sx = std::clamp(p.x - 0.5, 0.0, double(src->width - 1));
        const double sy = std::clamp(p.y - 0.5, 0.0, double(src->height - 1));
        // Stopping at width - 2 keeps ix + 1 inside. At the right edge of a 41 pixel row sx is 40,
        // ix is 39 and fx is 1, so the last pixel gets the full weight. This needs a source at
        // least two pixels each way.
        const int ix = std::min(int(sx), src->width - 2), iy = std::min(int(sy), src->height - 2);
        const double fx = sx - ix, fy = sy - iy;
        Want w{true, 0, {}};
        for (int k = 0; k < 4; ++k) {
            auto at = [&](int x, int y) { return double((Source(src, x, y) >> (8 * k)) & 255); };
            w.channel[k] = fy * (fx * at(ix + 1, iy + 1) + (1 - fx) * at(ix, iy + 1)) +
                           (1 - fy) * (fx * at(ix + 1, iy) + (1 - fx) * at(ix, iy));
        }
        return w;
    }
    // Filtered pixels may be off the exact value by the 1/256 steps of the positions
    // (half a level each way) and the rounding of the two mixes (half a level each):
    // never by more than 2 in a channel.
    int Mismatches(bool filtered)
    {
        RGBABlock* image = zoom->hud->ImageBlock();
        int bad = 0;
        for (int r = 0; r < image->height; ++r)
            for (int c = 0; c < image->width; ++c) {
                const Pixel got = image->pixels[r * image->width + c];
                const Want w = Expected(c, r, filtered);
                if (!w.sampled) {
                    bad += got != w.pixel;
                    continue;
                }
                bool off = false;
                for (int k = 0; k < 4; ++k)
                    off |= std::fabs(double((got >> (8 * k)) & 255) - w.channel[k]) > 2.0;
                // A pixel counts once, however many of its channels are off.
                bad += off;
            }
        return bad;
    }

    std::unique_ptr<cMultiProject> project;
    std::unique_ptr<MaxiZoom> zoom;
    // The reduced picture the expectations sample, made once per picture and factor.
    std::unique_ptr<RGBABlock> reduced;
    // Meaningful only while reduced is set.
    int reducedFactor = 0;
};

TEST_F(RedrawTest, WholeWindowPixelForPixelAtEachZoom)
{
    struct Case {
        double zoom;
        double angle;
        bool filtered;
    };
    // At zoom 1 the 41 by 29 picture leaves background around it in the 57 by 44 overlay; at zoom
    // 2 it is 82 by 58 and gets cut off. Both sides of the picture's edge are therefore covered.
    for (Case c : {Case{1, 0, false}, {1, 90, false}, {2, 0, false}, {1.25, 0, true}, {1.25, 33, true},
                   {0.3, 0, true}, {0.25, 0, true}}) {
        Make(41, 29, 57, 44);
        ASSERT_TRUE(zoom->SetZoom(c.zoom));
        zoom->angle = c.angle;
        zoom->RefreshAll();
        EXPECT_EQ(Mismatches(c.filtered), 0) << c.zoom << " " << c.angle;
    }
}

// Each vector level draws the same pixels, and those pixels follow the sampling rules,
// over pictures wide enough for the long loops, their tails and the picture's edges; rotated
// views at several zooms and pans, so that runs start, end and clamp at every edge.
TEST_F(RedrawTest, TheVectorLevelsAgree)
{
    struct Case {
        int w, h;
        double zoom, angle;
        bool filtered;
        int panX = 0, panY = 0;
    };
    // The level is shared by the whole process, so it is saved here for the tests that follow.
    const nRowIsa::eLevel before = nRowIsa::Level();
    for (Case c : {Case{211, 133, 1.25, 0, true}, {211, 133, 1.05, 0, true}, {211, 133, 0.7, 0, true},
                   {211, 133, 1.25, 30, true}, {211, 133, 0.8, -61, true},
                   {211, 133, 0.3, 12, true}, {61, 40, 2, 0, false}, {37, 23, 4.5, 0, false},
                   {211, 133, 1.25, 30, true, 40, -25}, {211, 133, 1.45, 147, true, -60, 10},
                   {211, 133, 0.6, -75, true}, {211, 133, 1.25, 200, true, 15, 70}, {90, 70, 1.4, 89.9, true, 7, -3},
                   {211, 133, 1.1, 359, true, -90, -50}, {211, 133, 0.9, 45, true, 100, 0},
                   {211, 133, 1.25, -20, true, -30, 20}, {211, 133, 1.3, 100, true, 25, 5},
                   {211, 133, 1.3, 260, true, -10, -40}}) {
        std::vector<std::vector<Pixel>> images;
        // The last pass is AVX2 with the AVX-512 loop, where the processor has it.
        for (int pass = 0; pass < 4; ++pass) {
            const nRowIsa::eLevel level = pass == 0 ? nRowIsa::kPlain : pass == 1 ? nRowIsa::kSSE2 : nRowIsa::kAVX2;
            // A level the processor lacks is skipped, so images may hold fewer than four entries.
            if (!nRowIsa::SetLevel(level) || (pass == 3 && !nDisplayAvx512::Available()))
                continue;
            nWideVectors::SetEnabled(pass == 3);
            // A fresh display for each pass puts the centre back, so the pans below do not add up
            // from one pass to the next.
            Make(c.w, c.h, 197, 151);
            ASSERT_TRUE(zoom->SetZoom(c.zoom));
            zoom->angle = c.angle;
            zoom->centerHudX += c.panX;
            zoom->centerHudY += c.panY;
            zoom->RefreshAll();
            EXPECT_EQ(Mismatches(c.filtered), 0) << c.zoom << " " << c.angle << " pass " << pass;
            RGBABlock* image = zoom->hud->ImageBlock();
            // Copied out, because the next Make destroys the display that owns these pixels.
            images.emplace_back(image->pixels, image->pixels + image->width * image->height);
        }
        // Equality is exact here, stricter than the tolerance of 2 in Mismatches: levels may not
        // differ even by a rounding step.
        for (std::size_t i = 1; i < images.size(); ++i)
            EXPECT_TRUE(images[i] == images[0]) << c.zoom << " " << c.angle;
    }
    (void)nRowIsa::SetLevel(before); // back to the level in use before
    nWideVectors::SetEnabled(true);
}

TEST_F(RedrawTest, AtZoomOneTheProjectIsCopiedUnchanged)
{
    Make(20, 10, 20, 10);
    zoom->RefreshAll();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(zoom->hud->ImageBlock()->pixels[i], project->mWork->pixels[i]) << i;
}

TEST_F(RedrawTest, AnAreaRefreshRedrawsOnlyWhatCoversTheRectangle)
{
    Make(40, 30, 40, 30);
    zoom->RefreshAll();
    // Clears the rectangle left by the full refresh, so that InvalidRect below reports only the
    // small one.
    zoom->hud->Validate();
    // The whole project changes but only part is refreshed, so the old noise shows which pixels
    // were not redrawn.
    project->mWork->Fill(0x12345678u);
    zoom->Refresh(10, 10, 2, 2, 0);
    int x0, y0, x1, y1;
    zoom->hud->InvalidRect(&x0, &y0, &x1, &y1);
    // The rectangle covers 10 to 12, end excluded, and is widened by one pixel on each side: 9 to
    // 13.
    EXPECT_EQ(x0, 9);
    EXPECT_EQ(y0, 9);
    EXPECT_EQ(x1, 13);
    EXPECT_EQ(y1, 13);
    RGBABlock* image = zoom->hud->ImageBlock();
    EXPECT_EQ(image->pixels[10 * 40 + 10], 0x12345678u);
    EXPECT_NE(image->pixels[20 * 40 + 20], 0x12345678u);
}

TEST_F(RedrawTest, BadViewsDrawNothingOrStayInside)
{
    Make(30, 20, 40, 30);
    zoom->RefreshAll();
    const Pixel before = zoom->hud->ImageBlock()->pixels[0];
    // Zooms that would divide by zero never reach the transforms.
    for (double z : {0.0, -2.0, double(NAN)}) {
        // Set directly, because SetZoom would refuse these values and the refresh would never meet
        // them.
        zoom->zoomX = zoom->zoomY = z;
        zoom->Refresh(0, 0, 30, 20, 0);
        EXPECT_EQ(zoom->hud->ImageBlock()->pixels[0], before);
    }
    // Corners far beyond the integers are brought back before conversion.
    ASSERT_TRUE(zoom->SetZoom(1e12));
    zoom->RefreshAll();
    ASSERT_TRUE(zoom->SetZoom(1e-9));
    zoom->RefreshAll();
    // A hidden display draws nothing.
    ASSERT_TRUE(zoom->SetZoom(1));
    zoom->reqMode = 0;
    project->mWork->Fill(1);
    zoom->RefreshAll();
    EXPECT_NE(zoom->hud->ImageBlock()->pixels[20 * 40 + 20], 1u);
}

TEST_F(RedrawTest, OnePixelPictureFilteredStaysInsideIt)
{
    Make(1, 1, 9, 9);
    project->mWork->pixels[0] = 0xff8040ffu;
    ASSERT_TRUE(zoom->SetZoom(1.25));
    zoom->RefreshAll();
    // There is no neighbour to mix with, so the colour must come through unchanged. The pixel is
    // checked directly since Expected needs two pixels each way.
    EXPECT_EQ(zoom->hud->ImageBlock()->pixels[4 * 9 + 4], 0xff8040ffu);
}

TEST_F(RedrawTest, TheReducedPictureIsMadeByTheFirstSmallZoomRefresh)
{
    Make(40, 30, 40, 30);
    ASSERT_TRUE(zoom->SetZoom(0.25));
    nGeometry::cContext2D toHud, toProject;
    zoom->ProjectToHud(toHud);
    zoom->HudToProject(toProject);
    // RefreshDisplayArea is called directly below, so the overlay is given its transforms by hand
    // first.
    zoom->hud->SetTransforms(toHud, toProject, 0);
    // Right of the project: the widened rectangle is empty, no reduction is made.
    zoom->Refresh(40, 0, 4, 4, 0);
    zoom->RefreshDisplayArea(0, 0, 40, 30, 0);
    ASSERT_NE(zoom->smallMap, nullptr);
    // 40 pixels reduced by 4.
    EXPECT_EQ(zoom->smallMap->width, 10);
    EXPECT_EQ(Mismatches(true), 0);
}

TEST_F(RedrawTest, LiveVideoFadesThePicture)
{
    Make(8, 8, 8, 8);
    project->mWork->Fill(nPixel::Make(200, 100, 50, 10));
    project->mVideoOpacity = 0.5;
    zoom->zoomVideo = 1;
    zoom->RefreshAll();
    // Opacity 0.5 halves all four channels, alpha included: 200, 100, 50, 10 become 100, 50, 25,
    // 5.
    EXPECT_EQ(zoom->hud->ImageBlock()->pixels[9], nPixel::Make(100, 50, 25, 5));
}

} // namespace
