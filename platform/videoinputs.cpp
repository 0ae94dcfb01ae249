/*
 * Keeps the list of video input records and the current device, input, mode and overlay numbers,
 * all without a lock. The current device is looked up by its number at each request, so callers
 * get null when the list holds no such entry. The list stores bare pointers and does not own the
 * records.
 */
#include "platform/videoinputs.h"

#include "core/localstring.h"
#include "raster/pivideo.h"

#include <vector>

namespace {

std::vector<VideoDevice*>& List()
{
    static std::vector<VideoDevice*> list;
    return list;
}

int sgDevice = 0, sgInput = 0, sgMode = 0, sgOverlay = 0;

} // namespace

extern "C" void AddVideoDevice(VideoDevice* device)
{
    if (device)
        List().push_back(device);
}

extern "C" VideoDevice* EnumVideoDevice(int index)
{
    auto const& list = List();
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : nullptr;
}

int VideoDeviceCount()
{
    return int(List().size());
}

int GetCurrentVideoDeviceNum() { return sgDevice; }
// Stored unchecked; the range is tested at lookup. With two devices, number 5 is kept, but
// GetCurrentVideoDevice returns null.
void SetCurrentVideoDeviceNum(int device) { sgDevice = device; }
int GetCurrentVideoDeviceInput() { return sgInput; }
void SetCurrentVideoDeviceInput(int input) { sgInput = input; }
int GetCurrentVideoDeviceMode() { return sgMode; }
void SetCurrentVideoDeviceMode(int mode) { sgMode = mode; }
int GetCurrentVideoOverlayMode() { return sgOverlay; }
void SetCurrentVideoOverlayMode(int mode) { sgOverlay = mode; }

VideoDevice* GetCurrentVideoDevice()
{
    return EnumVideoDevice(sgDevice);
}

char const* GetCurrentVideoDeviceName()
{
    VideoDevice* device = GetCurrentVideoDevice();
    if (!device || !device->name)
        return GetLocalString(30621);
    return device->name;
}

void ConfigureCurrentVideoDevice()
{
    VideoDevice* device = GetCurrentVideoDevice();
    if (device && device->Configure)
        device->Configure(device);
}

void ResetVideoDevices()
{
    // The records themselves are not freed here; that is left to whoever made them.
    List().clear();
    sgDevice = sgInput = sgMode = sgOverlay = 0;
}
