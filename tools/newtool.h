// The tool record: the least of it that the shell uses until tools exist.
#pragma once

class cConfigPrefs;

struct NewTool {
    // The tool type number: below 1000 for drawing tools.
    int type = 0;
    // Writes the tool's parameters into a section of a configuration file (a null
    // handle: the current configuration file); 1.
    int (*SaveParam)(NewTool* tool, cConfigPrefs* prefs, char* section) = nullptr;
    // Reads them back from such a section; 1.
    int (*LoadParam)(NewTool* tool, cConfigPrefs* prefs, char* section) = nullptr;
};
