// A video device of one 8 x 4 mode and one input, whose frames the test
// delivers by hand, or at every start when deliverOnStart is set.
#pragma once

#include "raster/pivideo.h"
#include "core/pixel.h"

#include <cstdint>
#include <vector>

// The record points back into this object through owner and name, so the camera must stay at one
// address while a user holds the record.
struct FakeCamera {
    VideoDevice record{};
    VideoCallback callback = nullptr;
    void* user = nullptr;
    int starts = 0, stops = 0;
    bool deliverOnStart = false;
    std::vector<Pixel> frame = std::vector<Pixel>(8 * 4, 0x11223344u);
    char name[8] = "Camera";

    FakeCamera()
    {
        record.name = name;
        record.owner = reinterpret_cast<intptr_t>(this);
        // Null from index 1 on ends the list of inputs.
        record.EnumInputs = [](VideoDevice*, int index) -> char const* { return index == 0 ? "In" : nullptr; };
        // The mode is filled in for any index; only the result tells whether it exists.
        record.EnumModes = [](VideoDevice*, int, int index, VideoInfo* info) {
            *info = VideoInfo{};
            info->width = 8;
            info->height = 4;
            info->bytesPerPixel = 4;
            return index == 0 ? 1 : 0;
        };
        // The callback is stored before delivering, so with deliverOnStart the first frame arrives
        // before Start has returned its handle.
        record.Start = [](VideoDevice* d, int, int, VideoCallback cb, void* user) -> void* {
            auto* self = reinterpret_cast<FakeCamera*>(d->owner);
            ++self->starts;
            self->callback = cb;
            self->user = user;
            if (self->deliverOnStart)
                self->Deliver();
            return self;
        };
        // Clearing the callback makes a later Deliver do nothing.
        record.Stop = [](VideoDevice* d, void*) {
            auto* self = reinterpret_cast<FakeCamera*>(d->owner);
            ++self->stops;
            self->callback = nullptr;
        };
    }
    void Deliver(int fieldMode = 0)
    {
        VideoBlock b{};
        b.width = 8;
        b.height = 4;
        b.fieldMode = fieldMode;
        b.bytesPerPixel = 4;
        b.rowBytes = 8 * 4;
        // Frame and both fields share one buffer whatever the field mode; a row is 8 * 4 = 32
        // bytes.
        b.frame = b.field1 = b.field2 = reinterpret_cast<uint8_t*>(frame.data());
        if (callback)
            callback(&b, user);
    }
};
