// The table of keyboard actions: every operation a key, a custom panel button
// or a gadget's shortcut tag can name. The static actions are compiled in; one
// action per filter plug-in entry and one per custom panel button are added
// when the table is built. Names compare without regard to case.
// Interface thread only.
#pragma once

#include "core/wstring.h"

#include <string>

class PopTool;

using tKeyFunction = void (*)();

struct FoncNameRec {
    char const* name;      // static actions: a literal; built actions: owned
    tKeyFunction function; // static actions only
    int labelId;           // localised label of a static action
    char const* label;     // static: the localised text once built; built actions: owned; may be null
    int kind;              // 0 static, kFoncKindFilter + n filter entry n, kFoncKindButton
};

enum : int {
    kFoncKindStatic = 0,
    kFoncKindFilter = 65536,
    kFoncKindButton = -1,
};

constexpr int kStaticActionCount = 370;

// The static actions in their fixed order, then a record without name.
extern FoncNameRec FoncNameBase[kStaticActionCount + 1];
// The current table: FoncNameBase until it is built, else the built block.
extern FoncNameRec* FoncName;

// Builds the current table (replacing a built one): static actions with their
// labels, filter entries, custom panel buttons, unsorted. Without memory only
// the static actions remain.
void FaitFoncName();
// Frees a built table; FoncName designates FoncNameBase again.
void FreeFoncName();
// FreeFoncName, FaitFoncName, then sorts the table.
void NewConfKeyRebuildTable();
// qsort order of two records: by label (by name without one), without case.
int cmpFoncNameDef(void const* a, void const* b);
void SortFoncName();
// Records of the current table before its end record.
int FoncNameCount();

// The first record of the current table named so (without case); null for none.
FoncNameRec const* FindFoncName(char const* name);
// The names of a comma-separated list as they run: a name before a comma counts
// only when a character follows the comma; blanks after a comma are skipped; the
// last name always counts (even empty).
void SplitFoncList(char const* names, void (*each)(std::string const& name, bool last, void* data), void* data);
// Runs a comma-separated list of action names. A last name without action is
// reported on the standard output; a null list runs nothing.
void CallFoncName(char const* names);
// The label of the action (its name without label); the name itself when no
// action has it.
cWString GetFoncKeyName(cWString const& name);
// The name of the record at index of the current table; empty outside it.
cWString GetFuncKey(int index);
// One popup line per record, id firstId + its index; the part of a label before a
// colon becomes a sub-menu. Custom panel buttons are left out with skipButtons.
void GetKeyPopTool(PopTool* builder, int firstId, bool skipButtons);
// The labels of a list's actions joined by " + " (a name without action or
// label gives an empty text).
cWString FaitLocalName(char const* names);
// The label to show for a record: its label, else its name.
char const* FoncLabel(FoncNameRec const& record);
