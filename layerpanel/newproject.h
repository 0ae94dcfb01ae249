// The new-project panel: a name, a page-size preset or typed page settings, an
// optional template; creates the project.
#pragma once

#include "core/wstring.h"

struct HReq;

// The panel's page values (the ratio is the pixel aspect users see).
struct cNewProjectValues {
    int width = 640;
    int height = 480;
    double frameRate = 30.0;
    double ratio = 1.0;
    int field = 0;
};
cNewProjectValues& NewProjectValues();

void OpenNewProjectMenu();
// The open panel, or null.
HReq* NewProjectReq();
int AINewPFonc(HReq* req, int message, void* data);
// Creates the project from the panel's values and closes it.
void GereNewProjectOK(HReq* req);
// The name of the preset (of the panel's list) matching the values exactly; text
// 1072 when none does.
cWString NewProjectPresetName(int width, int height, double rate, double ratio, int field);
// The first name of the form "<text 28720>-NN" that no open project has.
cWString DefaultNewProjectName();

void LoadNewProjectPrefs();
void SaveNewProjectPrefs();
