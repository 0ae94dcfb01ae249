/*
 * Builds nested menu entries that pair filter parameters with motion paths, and turns a chosen
 * entry back into key copies. BuildPathMenu walks the groups upward, each AddDegreN call adding
 * one group and answering the next; ApplyPathMenuLine later works from the line id alone. Both
 * fetch the current filter key list afresh, so they must agree on the id layout and on the
 * parameter order.
 */
#include "keyframes/pathmenu.h"

#include "core/limits.h"
#include "core/localstring.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"
#include "keyframes/motionpaths.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kGroupStep = 100000;
// The highest group whose line ids fit an int.
constexpr int kMaxGroup = (INT_MAX - kGroupStep + 1) / kGroupStep;

constexpr int kAllText = 28991;   // "every parameter"
constexpr int kGroupText = 28990; // "group %d"

// Ids count downward: -65793 gives 257 / 256 = 1, and adding 256 * 1 back leaves the channel id
// -65537.
int Group(int id)
{
    return (-65536 - id) / 256;
}

// A sub-menu title: a slash would make another level.
std::string Title(std::string text)
{
    for (char& c : text)
        if (c == '/')
            c = ' ';
    return text;
}

struct cMember {
    int index; // in kl_enumparams order
    int id;
    std::string name;
};

// One line per path (up to nLimits::kKeyPathMenuPaths), with ids base + k.
void PathLines(PopTool* builder, int base)
{
    int const count = kfGetNumKeyFrame() < nLimits::kKeyPathMenuPaths ? kfGetNumKeyFrame() : nLimits::kKeyPathMenuPaths;
    for (int k = 0; k < count; ++k) {
        KeyList* l = kfEnumKeyFrame(k)->list;
        // An unnamed path still gets its line, as k must stay the path's enumeration number.
        builder->AddLine(l && l->name ? l->name : "", base + k, kPopNotPath, nullptr);
    }
}

void SubMenu(PopTool* builder, std::string const& title, int base)
{
    builder->PushPath(Title(title).c_str());
    PathLines(builder, base);
    builder->PopPath();
}

} // namespace

// The first pass finds the lowest group above n, the second collects the members of n. The answer
// comes back even when n itself adds nothing, so the walk goes on past a skipped group.
int AddDegreN(int n, PopTool* builder, int ordinal)
{
    KeyList* l = Filter16_GetKeyList();
    if (!l)
        return 0;
    std::vector<cMember> members;
    std::string prefix;
    int above = 0;
    bool groupsAboveZero = false;
    for (KeyParams* p = l->First(); p; p = p->Next()) {
        if (p->id >= 0)
            continue;
        int const g = Group(p->id);
        groupsAboveZero = groupsAboveZero || g > 0;
        if (g > n && (above == 0 || g < above))
            above = g;
    }
    int index = 0;
    // The index counts the skipped parameters too, because enumparams is later asked with it.
    for (KeyParams* p = l->First(); p; p = p->Next(), ++index) {
        if (p->id >= 0 || Group(p->id) != n)
            continue;
        std::string const name = p->name ? p->name : "";
        if (members.empty()) {
            prefix = name;
        } else {
            // "Lamp X" and "Lamp Y" leave the prefix "Lamp ", which becomes the group's title over
            // the entries "X" and "Y".
            std::size_t common = 0;
            while (common < prefix.size() && common < name.size() && prefix[common] == name[common])
                ++common;
            prefix.resize(common);
        }
        members.push_back({index, p->id, name});
    }
    if (members.empty() || n < 0 || n > kMaxGroup)
        return above;
    int const base = n * kGroupStep;
    auto single = [&](cMember const& m, std::string const& title) {
        if (m.index < nLimits::kKeyPathMenuParams)
            SubMenu(builder, title, base + 1000 * (m.index + 1));
    };
    if (!groupsAboveZero) {
        SubMenu(builder, GetLocalString(kAllText), base);
        for (cMember const& m : members)
            single(m, m.name);
    } else if (members.size() >= 2) {
        std::string title = prefix;
        if (title.empty()) {
            char buffer[512];
            std::snprintf(buffer, sizeof buffer, "%s %d", GetLocalString(kGroupText), ordinal);
            title = buffer;
        }
        builder->PushPath(Title(title).c_str());
        SubMenu(builder, GetLocalString(kAllText), base);
        for (cMember const& m : members)
            single(m, m.name.substr(prefix.size()));
        builder->PopPath();
    } else {
        single(members.front(), members.front().name);
    }
    return above;
}

void BuildPathMenu(PopTool* builder)
{
    int ordinal = 1;
    // Each answer lies above the group passed in, so the walk ends. The ordinal counts the groups
    // met: groups 3 and 7 are numbered 1 and 2.
    for (int g = AddDegreN(0, builder, 0); g != 0; g = AddDegreN(g, builder, ordinal++)) {
    }
}

void ApplyPathMenuLine(int line)
{
    KeyList* l = Filter16_GetKeyList();
    if (!l || line < 0)
        return;
    int const g = line / kGroupStep;
    int const r = line % kGroupStep;
    int const i = r / 1000 - 1;
    KeyFrame* path = kfEnumKeyFrame(r % 1000);
    if (!path || !path->list)
        return;
    if (i == -1) {
        l->ops.lockrefresh(l);
        for (KeyParams* p = l->First(); p; p = p->Next())
            if (p->id < 0 && Group(p->id) == g)
                l->ops.copyline(path->list, l, p->id + 256 * g, p->id);
        l->ops.unlockrefresh(l);
        return;
    }
    int const id = l->ops.enumparams(l, i);
    // The group is tested again, so a line that no longer fits the list copies nothing.
    if (id < 0 && Group(id) == g)
        l->ops.copyline(path->list, l, id + 256 * g, id);
}
