// The one rule by which a stored size and place of a window or panel is read
// back: at least its minimum, at most the usable area, and on it.
#pragma once

struct cPlaceRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The stored rectangle (frame included) held to the area: its size at least
// minW x minH and at most the area's (a minimum larger than the area wins),
// then moved the least that puts it inside the area (its top-left corner on
// the area's when it is the larger). Any int values give a result without
// overflow.
cPlaceRect FitStoredPlace(cPlaceRect place, int minW, int minH, cPlaceRect const& area);
