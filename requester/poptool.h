// The popup menu builder: lines added one by one under a current sub-menu
// path, kept as a flat list of path-named lines and turned into a tree of
// sub-menus on demand. A class and, for callers that hold only a pointer,
// plain functions.
#pragma once

#include "requester/aipopup.h"

#include <string>

class cWString;
struct Pop;

class PopTool {
public:
    PopTool();
    ~PopTool();
    PopTool(PopTool const&) = delete;
    PopTool& operator=(PopTool const&) = delete;

    // Adds a line named path + text (flags of Pop; kPopRed makes it red, an
    // action shows its key); returns 1, or 0 when memory runs out.
    int AddLine(char const* text, int id, int flags, char const* action);
    int AddLine(cWString const& text, int id, int flags, char const* action);
    // A separator under the current path.
    int AddSeparator();
    // Sorts the lines by their full texts, without case.
    void Sort();
    // Enters the sub-menu name; PopPath leaves the last one.
    void PushPath(char const* name);
    void PopPath();
    // The flat lines with their full path texts, ended by a zeroed line.
    Pop* GetList() const { return mLines; }
    int Count() const { return mCount; }
    // The current path: its components each followed by a slash.
    std::string const& Path() const { return mPath; }
    // The tree of the lines, built on first use and kept until a line is
    // added; owned by the builder. Null while there are no lines.
    Pop* GetPop();
    // Copies a menu into the builder, every id but the separators' raised by
    // idOffset; sub-menu lines become paths.
    void AddPopList(Pop const* menu, int idOffset);

private:
    void Drop();

    Pop* mLines = nullptr;   // mCount lines and a zeroed terminator
    int mCount = 0;
    int mCapacity = 0;
    int mLast = -1;
    std::string mPath;
    Pop* mBuilt = nullptr;
};

PopTool* AllocPopTool();
// A null builder is ignored.
void FreePopTool(PopTool* pop);
int PopToolAddLine(PopTool* pop, char const* text, int id, int flags, char const* action);
int PopToolAddSeparator(PopTool* pop);
void PopToolPushPath(PopTool* pop, char const* name);
void PopToolPopPath(PopTool* pop);
// Owned by the builder.
Pop* PopToolGetPop(PopTool* pop);
// A new tree at every call, owned by the caller (FreePopDir).
Pop* PopToolGetPopAlloc(PopTool* pop);
void PopToolAddPopList(PopTool* pop, Pop const* menu);
