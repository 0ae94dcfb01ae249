/*
 * Adds pen data to SDL pointer events by reading XInput 2 raw events on SDL's own X connection.
 * XiTabletAttach finds the devices and installs Filter, which keeps the latest axis values of each
 * device and stamps every pointer event, other than those made from touch, as it is queued.
 * XiTabletTake later finds the stamp of an event and returns the pen state of that moment rather
 * than the newest one. Events must be taken in the order they were queued, because a match
 * discards all older stamps.
 */
#include "platform/xitablet.h"

#include "core/limits.h"
#include "platform/tabletvaluators.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// One pointer device, pen or not. The values are indexed by valuator number, the same numbering
// the axes refer to.
struct cPenDevice {
    TabletValuators axes;
    bool pen = false;
    std::vector<double> values; // the last value of every axis
};

// A pointer event as it was queued, with the pen state of that moment.
struct cStamp {
    // Type, time and place are the key by which XiTabletTake recognises the event. When pen is
    // false, proximity and point are left zeroed.
    Uint32 type;
    Uint32 timestamp;
    Sint32 x, y;
    bool pen;
    TabletProximityRec proximity;
    TabletPointRec point;
};

// Guards the device list, sgLastDevice and the stamps. It is not recursive: ScanDevices and
// TakeRawEvent lock it themselves and must be called without it.
std::mutex sgLock;
Display* sgDisplay = nullptr;
int sgOpcode = 0;
std::vector<cPenDevice> sgDevices;
int sgLastDevice = -1; // index in sgDevices of the device that moved last
std::deque<cStamp> sgStamps;
// The filter found at attach; Filter passes events on to it, and detach puts it back.
SDL_EventFilter sgPreviousFilter = nullptr;
void* sgPreviousData = nullptr;
bool sgFilterSet = false;

// X errors of our own requests are noted, not fatal.
bool sgXError = false;
int NoteXError(Display*, XErrorEvent*)
{
    sgXError = true;
    return 0;
}

// X reports errors some time after the request, so both the check and the destructor synchronise
// first; otherwise a late error would reach the previous handler. The flag is shared and reset by
// each constructor, so traps must not be nested.
class cXErrorTrap {
public:
    explicit cXErrorTrap(Display* d) : mDisplay(d)
    {
        sgXError = false;
        mPrevious = XSetErrorHandler(NoteXError);
    }
    ~cXErrorTrap()
    {
        XSync(mDisplay, False);
        XSetErrorHandler(mPrevious);
    }
    bool Failed()
    {
        XSync(mDisplay, False);
        return sgXError;
    }

private:
    Display* mDisplay;
    int (*mPrevious)(Display*, XErrorEvent*);
};

bool IsPointerEvent(Uint32 type)
{
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP;
}

// Only for events that pass IsPointerEvent; whatever is not motion is read as a button event.
void EventPlace(SDL_Event const& e, Sint32& x, Sint32& y)
{
    if (e.type == SDL_MOUSEMOTION) {
        x = e.motion.x;
        y = e.motion.y;
    } else {
        x = e.button.x;
        y = e.button.y;
    }
}

// Adds XI_HierarchyChanged to what is already selected on the root window for
// all devices, so that pens plugged in later are found.
void SelectHierarchy(Window root)
{
    int count = 0;
    // Selecting events replaces the mask a client had for that device on that window, so the
    // present mask is read and merged first.
    XIEventMask* current = XIGetSelectedEvents(sgDisplay, root, &count);
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {0};
    for (int i = 0; current && i < count; ++i)
        if (current[i].deviceid == XIAllDevices)
            std::memcpy(mask, current[i].mask, std::min<std::size_t>(sizeof mask, std::size_t(current[i].mask_len)));
    if (current)
        XFree(current);
    XISetMask(mask, XI_HierarchyChanged);
    XIEventMask em;
    em.deviceid = XIAllDevices;
    em.mask_len = sizeof mask;
    em.mask = mask;
    XISelectEvents(sgDisplay, root, &em, 1);
}

// Finds the pointer devices and their pen axes, and asks for their raw
// motion and buttons on the root window (raw events come besides the
// window's own pointer events, not instead of them).
void ScanDevices()
{
    cXErrorTrap trap(sgDisplay);
    Window const root = DefaultRootWindow(sgDisplay);
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(sgDisplay, XIAllDevices, &count);
    std::vector<cPenDevice> devices;
    std::vector<XIEventMask> masks;
    // Every entry in masks points to this one array, so it has to stay in place until the
    // selection call.
    static unsigned char raw[XIMaskLen(XI_LASTEVENT)];
    std::memset(raw, 0, sizeof raw);
    XISetMask(raw, XI_RawMotion);
    XISetMask(raw, XI_RawButtonPress);
    XISetMask(raw, XI_RawButtonRelease);
    for (int i = 0; info && i < count; ++i) {
        XIDeviceInfo const& d = info[i];
        // Master pointers are passed over: the physical devices behind them are listed separately,
        // and raw events name those as their source.
        if (d.use != XISlavePointer && d.use != XIFloatingSlave)
            continue;
        cPenDevice device;
        device.axes.deviceID = std::uint16_t(d.deviceid);
        device.axes.eraser = d.name && strcasestr(d.name, "eraser");
        int axes = 0;
        for (int c = 0; c < d.num_classes; ++c) {
            if (d.classes[c]->type != XIValuatorClass)
                continue;
            auto const* v = reinterpret_cast<XIValuatorClassInfo const*>(d.classes[c]);
            // The highest number sets the size, since numbers may have gaps: axes 0, 1 and 5 need
            // 6 slots. An axis without a label counts here but is not offered to SetAxis.
            axes = std::max(axes, v->number + 1);
            if (v->label == None)
                continue;
            if (char* label = XGetAtomName(sgDisplay, v->label)) {
                device.axes.SetAxis(label, v->number, v->min, v->max);
                XFree(label);
            }
        }
        device.pen = device.axes.IsPen();
        // At most 64 axes are kept, starting at 0 except for tilt: a tilt range of -60 to 60
        // starts at 0, one of 0 to 120 at 60.
        device.values.assign(std::size_t(std::min(axes, 64)), 0.0);
        // Tilt starts upright.
        for (TabletAxis const* a : {&device.axes.tiltX, &device.axes.tiltY})
            if (a->Usable() && a->index < int(device.values.size()))
                device.values[std::size_t(a->index)] =
                    a->min < 0 && a->max > 0 ? 0.0 : (a->min + a->max) / 2;
        devices.push_back(std::move(device));
        masks.push_back(XIEventMask{d.deviceid, int(sizeof raw), raw});
    }
    if (info)
        XIFreeDeviceInfo(info);
    if (!masks.empty())
        XISelectEvents(sgDisplay, root, masks.data(), int(masks.size()));
    SelectHierarchy(root);
    if (trap.Failed())
        std::fprintf(stderr, "Tablet: the pen devices could not all be followed.\n");
    // Locked only for the exchange, after the X requests are done. The index is reset because it
    // referred to the old list.
    std::lock_guard<std::mutex> hold(sgLock);
    sgDevices = std::move(devices);
    sgLastDevice = -1;
}

// A raw event of one device: its axis values are kept.
void TakeRawEvent(XIRawEvent const* raw)
{
    std::lock_guard<std::mutex> hold(sgLock);
    // Cleared first, so a raw event from a device not in the list ends the pen state of the
    // previous one.
    sgLastDevice = -1;
    for (std::size_t i = 0; i < sgDevices.size(); ++i) {
        cPenDevice& d = sgDevices[i];
        if (d.axes.deviceID != raw->sourceid)
            continue;
        sgLastDevice = int(i);
        // The values are packed, one for each set bit: with bits 0 and 3 set, the first value is
        // axis 0 and the second axis 3. Axes not reported keep their last value.
        double const* value = raw->valuators.values;
        int const bits = raw->valuators.mask_len * 8;
        for (int axis = 0; axis < bits; ++axis) {
            if (!XIMaskIsSet(raw->valuators.mask, axis))
                continue;
            if (axis < int(d.values.size()))
                d.values[std::size_t(axis)] = *value;
            // Moves on for axes beyond the kept ones too, or the values after them would land on
            // the wrong axis.
            ++value;
        }
        return;
    }
}

void TakeXEvent(XEvent& xe)
{
    // XInput 2 events come as generic events; the opcode tells them from other extensions' events,
    // and data is null when the content was not fetched.
    if (xe.type != GenericEvent || xe.xcookie.extension != sgOpcode || !xe.xcookie.data)
        return;
    switch (xe.xcookie.evtype) {
    case XI_RawMotion:
    case XI_RawButtonPress:
    case XI_RawButtonRelease:
        TakeRawEvent(static_cast<XIRawEvent const*>(xe.xcookie.data));
        break;
    case XI_HierarchyChanged:
        ScanDevices();
        break;
    default:
        break;
    }
}

// Runs as every event is queued, in order: the window system's own events
// are read (and not queued), each pointer event is stamped with the pen state
// of its moment.
int Filter(void* data, SDL_Event* event)
{
    if (event->type == SDL_SYSWMEVENT) {
        SDL_SysWMmsg* msg = event->syswm.msg;
        if (msg && msg->subsystem == SDL_SYSWM_X11)
            TakeXEvent(msg->msg.x11.event);
        // Returning 0 drops the event, so system events reach neither the queue nor the previous
        // filter.
        return 0;
    }
    if (IsPointerEvent(event->type) &&
        (event->type == SDL_MOUSEMOTION ? event->motion.which : event->button.which) != SDL_TOUCH_MOUSEID) {
        cStamp s{};
        s.type = event->type;
        s.timestamp = event->common.timestamp;
        EventPlace(*event, s.x, s.y);
        {
            std::lock_guard<std::mutex> hold(sgLock);
            // Mouse events are stamped as well, with pen false, so that they use up their own
            // stamp in XiTabletTake.
            if (sgLastDevice >= 0 && sgDevices[std::size_t(sgLastDevice)].pen) {
                cPenDevice const& d = sgDevices[std::size_t(sgLastDevice)];
                s.pen = true;
                s.proximity = TabletProximityOf(d.axes);
                s.point = TabletPointOf(d.axes, d.values.data(), int(d.values.size()));
            }
            // Drops the oldest stamp at the limit, which bounds the list when nobody takes stamps.
            if (sgStamps.size() >= nLimits::kTabletStamps)
                sgStamps.pop_front();
            sgStamps.push_back(s);
        }
    }
    return sgPreviousFilter ? sgPreviousFilter(sgPreviousData, event) : 1;
}

} // namespace

bool XiTabletAttach(SDL_Window* window)
{
    if (!window)
        return false;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
        return false;
    // Attaching another window of the same display changes nothing, as the raw events are selected
    // on the root window.
    if (sgDisplay == wm.info.x11.display)
        return true;
    XiTabletDetach();
    Display* display = wm.info.x11.display;
    int event = 0, error = 0, opcode = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
        return false;
    {
        cXErrorTrap trap(display);
        // The version the window system asks for itself, so that both agree.
        int major = 2, minor = 2;
        if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || trap.Failed())
            return false;
    }
    // Both are set before the scan and the filter, which rely on them.
    sgDisplay = display;
    sgOpcode = opcode;
    ScanDevices();
    SDL_GetEventFilter(&sgPreviousFilter, &sgPreviousData);
    SDL_SetEventFilter(Filter, nullptr);
    sgFilterSet = true;
    // SDL leaves these events off by default. They are turned on last, when Filter is there to
    // consume them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

void XiTabletDetach()
{
    if (!sgDisplay)
        return;
    // Turned off before Filter goes, so that no system events pass to the restored filter.
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    if (sgFilterSet)
        SDL_SetEventFilter(sgPreviousFilter, sgPreviousData);
    sgFilterSet = false;
    sgPreviousFilter = nullptr;
    sgPreviousData = nullptr;
    std::lock_guard<std::mutex> hold(sgLock);
    sgDisplay = nullptr;
    sgDevices.clear();
    sgStamps.clear();
    sgLastDevice = -1;
}

bool XiTabletTake(SDL_Event const& event, TabletProximityRec& proximity, TabletPointRec& point)
{
    if (!IsPointerEvent(event.type))
        return false;
    Sint32 x = 0, y = 0;
    EventPlace(event, x, y);
    std::lock_guard<std::mutex> hold(sgLock);
    auto match = std::find_if(sgStamps.begin(), sgStamps.end(), [&](cStamp const& s) {
        return s.type == event.type && s.timestamp == event.common.timestamp && s.x == x && s.y == y;
    });
    if (match == sgStamps.end())
        return false;
    // Copied, because the erase destroys the matched stamp. With stamps A, B and C, taking B
    // removes A and B; a later request for A returns false.
    cStamp const s = *match;
    // Stamps of events that never reached the translation are passed over.
    sgStamps.erase(sgStamps.begin(), match + 1);
    // The outputs are left untouched whenever the result is false.
    if (!s.pen)
        return false;
    proximity = s.proximity;
    point = s.point;
    return true;
}
