/*
 * Collects menu lines in one growing array, each under its full slash-separated path, and leaves
 * the making of the tree to FaitPopupDir. Adding or sorting lines drops the cached tree, so a
 * pointer from GetPop must not be kept across such calls. PushPath and PopPath change only the
 * prefix given to later lines.
 */
#include "requester/poptool.h"

#include "core/mbstring.h"
#include "core/wstring.h"
#include "requester/popup.h"
#include "requester/popupdir.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

PopTool::PopTool() = default;

PopTool::~PopTool()
{
    Drop();
    for (int i = 0; i < mCount; ++i) {
        std::free(mLines[i].text);
        std::free(mLines[i].action);
    }
    std::free(mLines);
}

void PopTool::Drop()
{
    FreePopDir(mBuilt);
    mBuilt = nullptr;
}

int PopTool::AddLine(char const* text, int id, int flags, char const* action)
{
    Drop();
    // Room is needed for the new line and the zeroed terminator. The first call allocates 16
    // lines; with 15 held, 17 are needed and the capacity becomes 34.
    if (mCount + 2 > mCapacity) {
        int const capacity = std::max(16, (mCount + 2) * 2);
        Pop* lines = static_cast<Pop*>(std::realloc(mLines, std::size_t(capacity) * sizeof(Pop)));
        if (!lines)
            return 0;
        mLines = lines;
        mCapacity = capacity;
    }
    std::string const full = mPath + (text ? text : "");
    Pop line{};
    line.text = strdup(full.c_str());
    line.action = action ? strdup(action) : nullptr;
    // A failed copy leaves the list as it was, still ended by its terminator.
    if (!line.text || (action && !line.action)) {
        std::free(line.text);
        std::free(line.action);
        mLines[mCount] = Pop{};
        return 0;
    }
    line.id = id;
    line.flags = flags;
    // The path the line was added under still places it.
    line.pathLength = (flags & kPopNotPath) ? std::int32_t(mPath.size()) : 0;
    if (flags & kPopRed)
        line.colour = nPixel::Make(255, 255, 0, 0);
    mLines[mCount] = line;
    mLast = mCount++;
    mLines[mCount] = Pop{};
    return 1;
}

int PopTool::AddLine(cWString const& text, int id, int flags, char const* action)
{
    return AddLine(cMBString(text).Chars(), id, flags, action);
}

int PopTool::AddSeparator()
{
    return AddLine("", kPopSeparatorId, 0, nullptr);
}

void PopTool::Sort()
{
    if (mCount < 2)
        return;
    // Sorting brings the lines of one sub-menu together, which FaitPopupDir needs to gather them
    // into a single one. Lines that differ only in case keep their order.
    std::stable_sort(mLines, mLines + mCount,
                     [](Pop const& a, Pop const& b) { return strcasecmp(a.text, b.text) < 0; });
    Drop();
}

void PopTool::PushPath(char const* name)
{
    mPath += name ? name : "";
    mPath += '/';
}

void PopTool::PopPath()
{
    std::size_t const n = mPath.size();
    if (n <= 1) {
        mPath.clear();
        return;
    }
    // An empty last component is only a slash: "a//" becomes "a/".
    if (mPath[n - 2] == '/') {
        mPath.pop_back();
        return;
    }
    // For "a/b/" the search starts at index 2, finds the slash at 1 and leaves "a/".
    std::size_t const slash = mPath.rfind('/', n - 2);
    if (slash == std::string::npos)
        mPath.clear();
    else
        mPath.resize(slash + 1);
}

Pop* PopTool::GetPop()
{
    if (!mBuilt && mCount > 0)
        mBuilt = FaitPopupDir(mLines, "");
    return mBuilt;
}

void PopTool::AddPopList(Pop const* menu, int idOffset)
{
    if (!menu)
        return;
    for (Pop const* line = menu; line->text; ++line) {
        // Only the text of a sub-menu line survives, as a path component; its id and flags are not
        // copied.
        if (line->sub) {
            PushPath(line->text);
            AddPopList(line->sub, idOffset);
            PopPath();
        } else {
            // Separators are recognised by their exact id, so an offset would make them ordinary
            // lines.
            int const id = line->id == kPopSeparatorId ? line->id : line->id + idOffset;
            AddLine(line->text, id, line->flags, line->action);
        }
    }
}

PopTool* AllocPopTool()
{
    return new (std::nothrow) PopTool();
}

void FreePopTool(PopTool* pop)
{
    delete pop;
}

int PopToolAddLine(PopTool* pop, char const* text, int id, int flags, char const* action)
{
    return pop ? pop->AddLine(text, id, flags, action) : 0;
}

int PopToolAddSeparator(PopTool* pop)
{
    return pop ? pop->AddSeparator() : 0;
}

void PopToolPushPath(PopTool* pop, char const* name)
{
    if (pop)
        pop->PushPath(name);
}

void PopToolPopPath(PopTool* pop)
{
    if (pop)
        pop->PopPath();
}

Pop* PopToolGetPop(PopTool* pop)
{
    return pop ? pop->GetPop() : nullptr;
}

Pop* PopToolGetPopAlloc(PopTool* pop)
{
    return pop && pop->Count() > 0 ? FaitPopupDir(pop->GetList(), "") : nullptr;
}

void PopToolAddPopList(PopTool* pop, Pop const* menu)
{
    if (pop)
        pop->AddPopList(menu, 0);
}
