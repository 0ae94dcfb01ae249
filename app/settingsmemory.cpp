// The Memory page of the settings requester: the undo budget (MaxUndoSize,
// signed 32-bit bytes) and the image cache's memory budget (64-bit bytes, -1
// automatic), both shown in megabytes.
#include "app/settingspages.h"
#include "app/settingspanel.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "platform/services.h"
#include "project/imagecachecontrol.h"
#include "project/undolist.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int64_t kMB = 1048576;

cWString Local(int id)
{
    return cWString(GetLocalString(id), cWString::eDefault);
}

cWString MB(std::int64_t bytes)
{
    // Whole megabytes, the rest cut off: 1572864 bytes, one and a half megabytes, show as 1.
    return cPrintf(L"%lld", static_cast<long long>(bytes / kMB));
}

// Four fifths of the physical memory.
std::int64_t CacheLimit()
{
    // Multiplies before dividing, so that only the final fraction is lost. With 17179869184 bytes
    // of memory the limit is 13743895347, shown as 13107 megabytes.
    return GetPhysicalMemSize() * 4 / 5;
}

// The mark -1 is not a size. Code that calculates with the budget or shows it as a number has to
// ask this first.
bool CacheAutomatic()
{
    return GetCacheMemSize() == -1;
}

void SetUndoMB(HReq* req, std::int64_t mb)
{
    // Clamping comes before the multiplication, so a huge typed number cannot overflow, and an
    // empty field or 0 becomes 1. The upper limit must not exceed 2047: 2048 * 1048576 is
    // 2147483648, one more than a signed 32-bit MaxUndoSize holds.
    mb = std::clamp<std::int64_t>(mb, 1, nLimits::kUndoMegabytes);
    MaxUndoSize = int(mb * kMB);
    // Shows the value kept and not the one typed, so a clamped number is corrected in the field.
    AISetTextButton(req, kMemoryUndo, MB(MaxUndoSize));
}

void SetCacheBytes(HReq* req, std::int64_t bytes)
{
    // The lower bound 0 keeps a step down from ever reaching the -1 that means automatic: 0 less
    // one megabyte gives 0 again. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow.
    bytes = std::clamp<std::int64_t>(bytes, 0, std::max<std::int64_t>(CacheLimit(), 0));
    SetCacheMemSize(bytes);
    AISetTextButton(req, kMemoryCache, MB(bytes));
}

// Derives both boxes from the budget, so exactly one of them is marked. The budget therefore has
// to be set before this is called.
void ShowCacheMode(HReq* req)
{
    AIChangeCheckBox(req, kMemoryCacheAuto, CacheAutomatic());
    AIChangeCheckBox(req, kMemoryCacheFixed, !CacheAutomatic());
}

void Label(HReq* req, int id, int x, int y, int text)
{
    AIAddFlatButton(req, id, x, y, 100, 0, cWString());
    AISetButtonName(req, id, 1, Local(text));
}

// A whole number of megabytes typed (saturating; 0 when there is none).
std::int64_t TypedMB(HReq* req, int id)
{
    return AIGetTextButton(req, id).ToInt();
}

} // namespace

void OpenMemorySettings(HReq* req)
{
    // The label beside the number, as on the other rows, so that the unit shows.
    AIAddFlatButton(req, 5001, 7, 31, 190, 0, cWString());
    AISetButtonName(req, 5001, 1, Local(21281));
    AIAddTextButton(req, kMemoryPhysical, 202, 31, 80, cWString());
    AISetTextButton(req, kMemoryPhysical, MB(GetPhysicalMemSize()));
    AISetTextButtonUnit(req, kMemoryPhysical, Local(1031));
    AILockTextButton(req, kMemoryPhysical, 1);
    AISetButtonInfo(req, kMemoryPhysical, Local(21290));
    AIAddHSeparator(req, 5005, 1, 53, 428, nullptr);
    Label(req, 5000, 7, 61, 21130);
    AIAddTextButton(req, kMemoryUndo, 202, 61, 50, cWString());
    AISetTextButton(req, kMemoryUndo, MB(MaxUndoSize));
    AISetTextButtonUnit(req, kMemoryUndo, Local(1031));
    AISetButtonInfo(req, kMemoryUndo, Local(21289));
    AIAddMiniSlider(req, kMemoryUndoSlider, 255, 61, cWString());
    AISetButtonName(req, kMemoryUndoSlider, 8, Local(21133));
    AIAddHSeparator(req, 5020, 1, 83, 428, nullptr);
    Label(req, 5010, 7, 91, 21280);
    AIAddCheckBox(req, kMemoryCacheAuto, 120, 91, cWString(), CacheAutomatic());
    AISetButtonName(req, kMemoryCacheAuto, 8, Local(21283));
    AISetButtonInfo(req, kMemoryCacheAuto, Local(21291));
    AIAddCheckBox(req, kMemoryCacheFixed, 120, 111, cWString(), !CacheAutomatic());
    AISetButtonName(req, kMemoryCacheFixed, 8, Local(21284));
    AISetButtonInfo(req, kMemoryCacheFixed, Local(21292));
    AIAddTextButton(req, kMemoryCache, 202, 111, 50, cWString());
    // In automatic mode the field holds a word without a unit and is locked. The two mode boxes in
    // MemorySettingsMsg switch between the same two states, so a change here has to be made there
    // too.
    if (CacheAutomatic()) {
        AISetTextButton(req, kMemoryCache, Local(21282));
        AILockTextButton(req, kMemoryCache, 1);
    } else {
        AISetTextButton(req, kMemoryCache, MB(GetCacheMemSize()));
        AISetTextButtonUnit(req, kMemoryCache, Local(1031));
    }
    AISetButtonInfo(req, kMemoryCache, Local(21293));
    AIAddMiniSlider(req, kMemoryCacheSlider, 255, 111, cWString());
    AISetButtonName(req, kMemoryCacheSlider, 8, Local(21285));
    AIAddHSeparator(req, 5021, 1, 133, 428, nullptr);
}

bool MemorySettingsMsg(HReq* req, int message, int id, void* data)
{
    if (id < kSettingsMemoryFirst || id >= kSettingsMemoryFirst + 100)
        return false;
    switch (message) {
    case kAIMsgValidateText:
        // Only the two fields that can be edited are filtered; the one for the physical memory is
        // locked.
        if (id == kMemoryUndo || id == kMemoryCache)
            AITextFilterIntegerPositif(static_cast<AITextMsg*>(data)->text);
        break;
    case kAIMsgMiniSlider: {
        std::int64_t const step = static_cast<AIGadgetMsg*>(data)->step;
        // The undo step starts from whole megabytes, the cache step from bytes. From 10.5
        // megabytes a step of 1 leads to 11 for the undo budget, but to 11.5 for the cache, shown
        // as 11.
        if (id == kMemoryUndoSlider)
            SetUndoMB(req, MaxUndoSize / kMB + step);
        else if (id == kMemoryCacheSlider && !CacheAutomatic())
            SetCacheBytes(req, GetCacheMemSize() + step * kMB);
        break;
    }
    case kAIMsgGadgetUp:
        if (id == kMemoryUndo) {
            SetUndoMB(req, TypedMB(req, id));
        } else if (id == kMemoryCache) {
            // In automatic mode the field contains a word, which TypedMB would read as 0 and so
            // set an empty cache.
            if (!CacheAutomatic())
                SetCacheBytes(req, TypedMB(req, id) * kMB);
        } else if (id == kMemoryCacheAuto) {
            // Pressing the mode already in force leaves budget and field alone; only the boxes are
            // set again.
            if (!CacheAutomatic()) {
                SetCacheMemSize(-1);
                AISetTextButton(req, kMemoryCache, Local(21282));
                AISetTextButtonUnit(req, kMemoryCache, cWString());
                AILockTextButton(req, kMemoryCache, 1);
            }
            ShowCacheMode(req);
        } else if (id == kMemoryCacheFixed) {
            if (CacheAutomatic()) {
                // The fixed mode starts from the default size, not from an earlier fixed value,
                // which the -1 has overwritten.
                SetCacheMemSize(DefaultCacheSize());
                AISetTextButton(req, kMemoryCache, MB(GetCacheMemSize()));
                AISetTextButtonUnit(req, kMemoryCache, Local(1031));
                AILockTextButton(req, kMemoryCache, 0);
            }
            ShowCacheMode(req);
        }
        break;
    default:
        break;
    }
    return true;
}
