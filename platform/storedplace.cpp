#include "platform/storedplace.h"

#include <algorithm>

namespace {

// One axis: the length held between the minimum and the area's, then the
// start moved into the area. Sums in 64 bits: stored values may be any int.
void FitAxis(int& at, int& length, int minimum, int areaAt, int areaLength)
{
    long long const room = std::max(areaLength, 0);
    long long len = std::min<long long>(length, room);
    len = std::max<long long>(len, std::max(minimum, 0));
    long long const first = areaAt;
    long long const last = first + room - len; // below first when len > room
    long long const start = std::max(first, std::min<long long>(at, last));
    at = int(start);
    length = int(len);
}

} // namespace

cPlaceRect FitStoredPlace(cPlaceRect place, int minW, int minH, cPlaceRect const& area)
{
    FitAxis(place.x, place.w, minW, area.x, area.w);
    FitAxis(place.y, place.h, minH, area.y, area.h);
    return place;
}
