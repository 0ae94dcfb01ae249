// The tool record: a short header, 30 operation slots every tool fills in the
// same order, and the tool's own parameters after them. A factory allocates
// the record, calls FillDefaultTool, then overwrites the slots it implements.
// LoadParam, Import, Export, ResetParam and MetaSize may be null.
#pragma once

#include "core/auid.h"
#include "core/vllist.h"

class cConfigPrefs;
struct ToolContext;
struct ToolType;
struct Pop;
struct RGBABlock;
struct MaskBlock;
struct FShape;
struct cPointDevice;
struct TraceRun;

struct NewTool {
    VLListEntry Links;        // in its type's bin; unlinked while the type's default tool
    ToolType* Type;           // set by whoever called the factory
    char* PresetPath;         // owned: the ".ini" preset it was loaded from, or null
    cAuid Id;
    char* Name;               // owned
    Pop* ModePopup;           // draw modes offered; null: the 22 brush modes
    Pop* ModeKeywords;        // their script words; null: ModePopup serves
    int DrawMode;
    int UseGradient;

    void (*DeleteTool)(NewTool* tool, int discarded);
    void (*Edit)(ToolContext* ctx);
    int (*SaveParam)(NewTool* tool, cConfigPrefs* prefs, char const* section);
    int (*LoadParam)(NewTool* tool, cConfigPrefs* prefs, char const* section);
    int (*Import)(NewTool* tool, char const* path, int flag);
    int (*Export)(NewTool* tool, char const* path, int flag);
    void (*ResetParam)(NewTool* tool);
    // Runs one script command; the answer is appended to reply (replySize bytes).
    int (*ToolCMD)(NewTool* tool, char const* command, char* reply, int replySize);
    NewTool* (*Duplicate)(NewTool* tool);
    void (*IncreaseTool)(ToolContext* ctx, int big);
    void (*DecreaseTool)(ToolContext* ctx, int big);
    void (*MetaSize)(ToolContext* ctx, int flag);
    RGBABlock* (*GetImage)(NewTool* tool);
    MaskBlock* (*GetMask)(NewTool* tool);
    // A short text of the tool's size in buffer (size bytes); its length.
    int (*InfoSizeText)(NewTool* tool, char* buffer, int size);
    void* (*GetAnim)(NewTool* tool);
    void (*Blend)(ToolContext* ctx, int x, int y, int w, int h);
    void (*Preview)(ToolContext* ctx, cPointDevice* dev, int flag);
    void (*Down)(ToolContext* ctx, cPointDevice* dev, int flag);
    void (*Move)(ToolContext* ctx, cPointDevice* dev, int flag);
    void (*Up)(ToolContext* ctx, cPointDevice* dev, int flag);
    void (*Dry)(ToolContext* ctx, int code);
    void (*Dot)(ToolContext* ctx, cPointDevice* dev, int first);
    void (*Line)(ToolContext* ctx, cPointDevice* from, cPointDevice* to, int first);
    void (*Spline)(ToolContext* ctx, cPointDevice* a, cPointDevice* control, cPointDevice* b, int first);
    void (*Rect)(ToolContext* ctx, cPointDevice* corner, cPointDevice* opposite, int flag);
    void (*Ellipse)(ToolContext* ctx, double cx, double cy, double rx, double ry, double angle, cPointDevice* dev,
                    int flag);
    void (*PolyFill)(ToolContext* ctx, FShape* shape, double x0, double y0, double x1, double y1, int flag);
    // How far from a dot's place the paint of a dot between a and b can lie, in
    // pixels: a traced line leaves out the dots beyond it (tools/trace.h).
    // Infinite where a dot can paint the page wherever it lies.
    double (*Reach)(ToolContext* ctx, cPointDevice* a, cPointDevice* b);
    // Dots first .. last of run were left out, none able to reach the page: the
    // stroke's state (spacing, animation, random draws) becomes what those dots
    // would have left, nothing painted. Dot 0, when among them, is the first of
    // its stroke when start is set.
    void (*Pass)(ToolContext* ctx, const TraceRun* run, int first, int last, int start);
};

// Clears the header and the slots, gives the tool a new identity and stores the
// default operations. The parameters after the slots are not touched.
void FillDefaultTool(NewTool* tool);

// The default operations.
void DeleteTool(NewTool* tool, int discarded);
void EditTool(ToolContext* ctx);
[[nodiscard]] int SaveTool(NewTool* tool, cConfigPrefs* prefs, char const* section);
int CmdTool(NewTool* tool, char const* command, char* reply, int replySize);
NewTool* DuplicateTool(NewTool* tool);
void IncreaseTool(ToolContext* ctx, int big);
void DecreaseTool(ToolContext* ctx, int big);
RGBABlock* GetImageTool(NewTool* tool);
MaskBlock* GetMaskTool(NewTool* tool);
int InfoSizeTextTool(NewTool* tool, char* buffer, int size);
void* GetAnimTool(NewTool* tool);
void BlendTool(ToolContext* ctx, int x, int y, int w, int h);
void PreviewTool(ToolContext* ctx, cPointDevice* dev, int flag);
void DownTool(ToolContext* ctx, cPointDevice* dev, int flag);
void MoveTool(ToolContext* ctx, cPointDevice* dev, int flag);
void UpTool(ToolContext* ctx, cPointDevice* dev, int flag);
// Calls the context's dry callback.
void DryTool(ToolContext* ctx, int code);
void DotTool(ToolContext* ctx, cPointDevice* dev, int first);
// Outlines the rectangle through the tool's Line, the fade running 1, 0.75, 0.5,
// 0.25, 0 around it; the caller's samples are not changed.
void RectTool(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int flag);
void PolyFillTool(ToolContext* ctx, FShape* shape, double x0, double y0, double x1, double y1, int flag);
// 0 for a tool whose Dot is DotTool (its dots paint nothing), else infinite.
double ReachTool(ToolContext* ctx, cPointDevice* a, cPointDevice* b);
// The reach of a tool whose dots along a line paint nothing: 0.
double ReachNothing(ToolContext* ctx, cPointDevice* a, cPointDevice* b);
// Nothing: the dots keep no count.
void PassTool(ToolContext* ctx, const TraceRun* run, int first, int last, int start);

// Copies the next word of text (a phrase in double quotes without them) into
// word, at most wordSize - 1 bytes and a 0, and returns the position after it;
// null (word untouched) when text is null or empty.
char const* ParseToolCMD(char const* text, char* word, int wordSize);

// A copy of text in a block of its own (free with std::free); null for null.
char* ToolStrDup(char const* text);
