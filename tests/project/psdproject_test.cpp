// A project frame as a layered Photoshop document.
#include "editfixture.h"

#include "formats/psd.h"
#include "project/layerfind.h"
#include "project/psdproject.h"

#include "../core/tempfolder.h"

#include <cstring>
#include <vector>

class PsdProjectTest : public EditTest {};

TEST_F(PsdProjectTest, LayersBottomFirstWithNamesDensityAndVisibility)
{
    // Makes sure one layer lies below the new one, whether or not the fixture's project starts
    // with any.
    cLayer* bottom = PUGetFirstLayer(mProject);
    if (!bottom)
        bottom = StillLayer(nullptr, 3);
    cLayer* top = StillLayer(nullptr, 40);
    std::strcpy(top->mName, "top");
    top->mDensity = 128;
    // The lowest flag bit is what comes back as hidden.
    top->mFlags |= 1;
    TempFolder folder;
    std::string const path = folder / "p.psd";
    ASSERT_EQ(SauveProjectPhotoshop(path.c_str(), mProject, 0), 0);
    std::vector<cPsdLayer> layers;
    std::vector<Pixel> first;
    // Layers arrive one at a time. The first pixel is taken while the block is at hand, 0 standing
    // for a layer without one, and the kept copy drops its block pointer so that nothing uses it
    // after the read.
    ASSERT_EQ(ReadPhotoshopLayers(path.c_str(), nullptr,
                                  [&](cPsdLayer& l) {
                                      first.push_back(l.block ? l.block->pixels[0] : 0);
                                      layers.push_back(l);
                                      layers.back().block = nullptr;
                                      return true;
                                  }), cLoadRefusal());
    ASSERT_EQ(int(layers.size()), mProject->mLayerCount);
    // Bottom first means the layer added last is at the back.
    cPsdLayer const& last = layers.back();
    EXPECT_EQ(last.name, "top");
    EXPECT_EQ(last.opacity, 128);
    EXPECT_TRUE(last.hidden);
    EXPECT_EQ(last.width, W);
    EXPECT_EQ(last.height, H);
    // The 40 given to StillLayer picks the colour expected here.
    EXPECT_EQ(first.back(), Colour(40));
}
