// Every test of this program leaves the process-wide switches of its level as
// it found them (tests/support/leftbehind.h).
#include "tests/display/switches.h"

namespace {

[[maybe_unused]] bool const gWatched = (nLeftBehind::WatchDisplay(), true);

} // namespace
