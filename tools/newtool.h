// Stand-in: the tool record, the least of it that the shell uses until tools exist.
#pragma once

class cConfigPrefs;
struct ToolContext;

struct NewTool {
    // The tool type number: below 1000 for drawing tools.
    int type = 0;
    // Writes the tool's parameters into a section of a configuration file (a null
    // handle: the current configuration file); 1.
    int (*SaveParam)(NewTool* tool, cConfigPrefs* prefs, char* section) = nullptr;
    // Reads them back from such a section; 1.
    int (*LoadParam)(NewTool* tool, cConfigPrefs* prefs, char* section) = nullptr;
    // Enlarge and shrink the tool by one step (a bigger step when big is 1).
    void (*Increase)(ToolContext* context, int big) = nullptr;
    void (*Decrease)(ToolContext* context, int big) = nullptr;
};
