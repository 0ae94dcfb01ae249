// Why a file, or a size it declares, is refused: the one small set of reasons
// every load of an outside file gives. A load that fails says exactly one of
// them, once, in the words of LoadRefusalText.
#pragma once

#include <cstdint>
#include <string>

enum class eLoadRefusal : int {
    kNone = 0,
    kNotAFile,     // nothing at the name, or not a regular file (folder, FIFO, device,
                   // socket, a looping link), or not allowed to read
    kUnknownKind,  // no reader of the program takes it (an empty file among them)
    kDamaged,      // its data cannot be read as what it says it is
    kBeyondFile,   // it declares more (pixels, frames, layers) than its bytes hold
    kSideTooLarge, // a side past nLimits::kPageSide pixels
    kMemory,       // more than memory allows
};

// The reasons above, kNone excluded.
inline constexpr int kLoadRefusalKinds = 6;

struct cLoadRefusal {
    eLoadRefusal why = eLoadRefusal::kNone;
    // kNotAFile: the errno of the open (core/openregular.h).
    int err = 0;
    // kSideTooLarge, kMemory: the picture's size (0 x 0 when the block is no picture).
    long long width = 0;
    long long height = 0;
    // kMemory: the bytes asked, and the bytes free for them.
    std::uint64_t asked = 0;
    std::uint64_t room = 0;
    // kMemory of a sequence: the frames asked (0: no sequence), and the most that
    // memory allows at the size.
    long long frames = 0;
    long long mostFrames = 0;
    // kUnknownKind, kDamaged: a more precise text than the general one (0: none),
    // and the number its "%d" takes.
    int text = 0;
    long long detail = 0;
    // kDamaged (a side below one), kSideTooLarge, kMemory: the size is a page's (a
    // project's), and of memory, with beside, one that closing an open project
    // would make room for.
    bool page = false;
    bool beside = false;

    explicit operator bool() const { return why != eLoadRefusal::kNone; }
};

cLoadRefusal RefuseNotAFile(int err);
cLoadRefusal RefuseUnknownKind(int text = 0, long long detail = 0);
cLoadRefusal RefuseDamaged(int text = 0, long long detail = 0);
cLoadRefusal RefuseBeyondFile();
cLoadRefusal RefuseSide(long long width, long long height);
cLoadRefusal RefuseMemory(std::uint64_t asked, std::uint64_t room, long long width = 0, long long height = 0);
// A sequence of frames of width x height, more than the most memory allows.
cLoadRefusal RefuseFrames(long long frames, long long most, long long width, long long height, std::uint64_t asked,
                          std::uint64_t room);

// The words of the refusal; with a name, the name on a line of its own: after
// the words of a refused name (which end in a colon), before the others.
std::string LoadRefusalText(cLoadRefusal const& refusal, char const* name = nullptr);

// Warns the refusal (nothing for kNone).
void WarnLoadRefusal(cLoadRefusal const& refusal, char const* name = nullptr);

// Which reason of the set a warning's text gives (any of its lines; the program's
// localised table must be loaded); kNone when it is none of them.
eLoadRefusal LoadRefusalOfMessage(char const* message);

// A short English name of the reason, for logs and tests.
char const* LoadRefusalName(eLoadRefusal why);

// A byte count in the words of the memory refusal ("512 MB", "3.1 GB").
std::string MemoryAmountText(std::uint64_t bytes);
