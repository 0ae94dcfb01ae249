// Every test of this program leaves the process-wide switches of its level as
// it found them (tests/support/leftbehind.h).
#include "tests/tools/switches.h"

namespace {

[[maybe_unused]] bool const gWatched = (nLeftBehind::WatchTools(), true);

} // namespace
