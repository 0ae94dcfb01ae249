// Grabbing pictures from a video input device into layers.
#include "hostfixture.h"

#include "pluginhost/videograb.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/pivideo.h"

#include <vector>

namespace {

// Delivers blocks from Start, on the caller's thread, as a device's thread would.
struct Camera {
    VideoDevice record{};
    int fieldMode = 0;   // of the delivered blocks
    int deliveries = 1;  // per start
    intptr_t format = 0; // of the delivered blocks
    int width = 8, height = 4;
    // One whole frame, row after row, with the rows of both fields interleaved.
    std::vector<Pixel> pixels;
    int starts = 0, stops = 0;

    Camera()
    {
        // Alpha is 0 everywhere, so any opacity in a grabbed picture comes from the grab. The
        // largest channel value is 3 * 31 = 93, which fits a byte.
        pixels.resize(std::size_t(width * height));
        for (int i = 0; i < width * height; ++i)
            pixels[std::size_t(i)] = nPixel::Make(0, i, 2 * i, 3 * i);
        // The callbacks find their Camera through this address, so the object must not be copied
        // or moved once built.
        record.owner = reinterpret_cast<intptr_t>(this);
        // Only index 0 answers 1, so a caller counting upwards finds a single mode.
        record.EnumModes = [](VideoDevice* d, int, int index, VideoInfo* info) {
            auto* self = reinterpret_cast<Camera*>(d->owner);
            *info = VideoInfo{};
            info->width = self->width;
            info->height = self->height;
            info->bytesPerPixel = 4;
            return index == 0 ? 1 : 0;
        };
        record.Start = [](VideoDevice* d, int, int, VideoCallback cb, void* user) -> void* {
            auto* self = reinterpret_cast<Camera*>(d->owner);
            ++self->starts;
            for (int i = 0; i < self->deliveries; ++i) {
                // The block lives on the stack for one callback; a receiver that needs it later
                // must copy what it wants.
                VideoBlock b{};
                b.width = self->width;
                b.height = self->fieldMode ? self->height / 2 : self->height;
                b.fieldMode = self->fieldMode;
                b.bytesPerPixel = 4;
                b.pixelFormat = self->format;
                // A field's rows lie two frame rows apart: 8 * 4 * 2 = 64 bytes, with field 2
                // starting 32 bytes in, at the frame's second row.
                b.rowBytes = self->width * 4 * (self->fieldMode ? 2 : 1);
                b.frame = b.field1 = reinterpret_cast<uint8_t*>(self->pixels.data());
                b.field2 = b.field1 + self->width * 4;
                b.dominance = 1;
                cb(&b, user);
            }
            return self;
        };
        record.Stop = [](VideoDevice* d, void*) { ++reinterpret_cast<Camera*>(d->owner)->stops; };
    }
};

using VideoGrabTest = HostTest;

TEST_F(VideoGrabTest, PicturesAreOpaqueAndFieldsComplete)
{
    Camera camera;
    RGBABlock* picture = VideoGrab(&camera.record, 0, 0, 3);
    ASSERT_NE(picture, nullptr);
    // The device is stopped by the time the picture is returned.
    EXPECT_EQ(camera.stops, 1);
    EXPECT_EQ(picture->pixels[5], camera.pixels[5] | 0xffu);
    rgbablock_free(picture);

    // Single fields: the second field's rows land one row down (dominance 1).
    camera.fieldMode = 2;
    picture = VideoGrab(&camera.record, 0, 0, 3, 0.05);
    ASSERT_NE(picture, nullptr);
    // Index 10 is column 2 of row 1 on both sides: the first row of field 2 is the second row of
    // the frame.
    EXPECT_EQ(picture->pixels[8 * 1 + 2], camera.pixels[8 + 2] | 0xffu); // field 2 row 0 -> row 1
    EXPECT_EQ(picture->pixels[2], 0xffu); // the other field's rows stay as allocated (made opaque)
    rgbablock_free(picture);

    // Nothing delivered, or only blocks of another pixel form: no picture.
    camera.fieldMode = 0;
    camera.deliveries = 0;
    EXPECT_EQ(VideoGrab(&camera.record, 0, 0, 3, 0.05), nullptr);
    camera.deliveries = 1;
    camera.format = 1;
    EXPECT_EQ(VideoGrab(&camera.record, 0, 0, 3, 0.05), nullptr);
    // Field options: 1 keeps the odd rows, 2 the even rows.
    camera.format = 0;
    // The kept row also fills its neighbour, so rows 0 and 1 come out equal. Option 1 takes them
    // from camera row 1, at index 8, and option 2 from row 0.
    for (int option : {1, 2}) {
        picture = VideoGrab(&camera.record, 0, 0, option);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixels[0], picture->pixels[8]) << option;
        EXPECT_EQ(picture->pixels[0], camera.pixels[option == 1 ? 8 : 0] | 0xffu) << option;
        rgbablock_free(picture);
    }
    // 0 and 3 change places and 1 stays; 3 is the value the whole-frame grabs above pass.
    EXPECT_EQ(GrabFieldOption(0), 3);
    EXPECT_EQ(GrabFieldOption(3), 0);
    EXPECT_EQ(GrabFieldOption(1), 1);
}

TEST_F(VideoGrabTest, GrabLengthThreeIntoANewLayerGivesThreeEqualImages)
{
    SetCacheMemSize(std::int64_t(1) << 28);
    ASSERT_EQ(InitCaches(), 1);
    auto* project = new cMultiProject(W, H, "grab", 25.0, 1.0, 0, 0);
    // GrabInNewLayer is given no project, so the one to receive the layer has to be current.
    MultiProject_SetCurrentDirect(project);
    Camera camera;
    RGBABlock* picture = VideoGrab(&camera.record, 0, 0, 3);
    ASSERT_NE(picture, nullptr);
    int const layers = project->mLayerCount;
    GrabInNewLayer(picture, 3);
    // The picture still belongs to the caller and goes before the layer is examined, so the layer
    // cannot depend on it.
    rgbablock_free(picture);
    EXPECT_EQ(project->mLayerCount, layers + 1);
    cLayer* layer = project->mCurrentLayer;
    ASSERT_NE(layer, nullptr);
    // Stop is the last image itself, not one past it, hence the + 1.
    EXPECT_EQ(layer->Stop() - layer->Start() + 1, 3);
    // Equal IDs mean the three images share the same data rather than holding equal copies.
    EXPECT_TRUE(layer->DataID(layer->Start()) == layer->DataID(layer->Start() + 1));
    EXPECT_TRUE(layer->DataID(layer->Start() + 1) == layer->DataID(layer->Stop()));
    EXPECT_FALSE(changed.empty()); // the whole page was reported changed
    // Cleared before the delete, so that the current project never points at a freed one.
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}

} // namespace
