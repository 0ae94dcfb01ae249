/*
 * Finds the scanners, lets the user choose when there are several, and passes each scanned picture
 * to GereTWainImage.
 */
#include "app/imagecapture.h"

#include "app/twainimage.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "platform/sanescan.h"
#include "requester/busypointer.h"
#include "requester/aipopup.h"
#include "requester/poptool.h"
#include "requester/popup.h"

void MacOSXImageCapture()
{
    // The search may take seconds (network scanners answer late).
    std::vector<cScanDevice> devices;
    {
        // The inner block ends the busy pointer before a warning or the popup appears.
        cBusyPointer busy;
        devices = SaneDevices();
    }
    if (devices.empty()) {
        HWarn(GetLocalString(30690));
        return;
    }
    int chosen = 0;
    // A single device is used without asking, as index 0.
    if (devices.size() > 1) {
        PopTool* pop = AllocPopTool();
        if (!pop)
            return;
        // Each line's number is its device index, so the popup's answer selects the device
        // directly.
        for (std::size_t i = 0; i < devices.size(); ++i)
            PopToolAddLine(pop, devices[i].label.c_str(), int(i), kPopNotPath, nullptr);
        chosen = AIOpenPopup(PopToolGetPop(pop), 0);
        FreePopTool(pop);
        if (chosen < 0 || chosen >= int(devices.size()))
            return;
    }
    SaneScan(devices[std::size_t(chosen)].name,
             [](RGBABlock const* picture, int index) { GereTWainImage(picture, index); });
}
