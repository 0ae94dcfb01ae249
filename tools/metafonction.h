// Meta functions: temporary shape modes laid over the current one (the user's
// mode is set aside, inactivated, and restored when the temporary mode ends),
// built from plain callbacks; and the interactive tool resize built on them.
#pragma once

class cHudContext;
struct NewFoncDraw;

// Installs mode as the temporary shape mode (replacing a running one), or with
// null ends it and restores the set-aside mode. dry: ToolDry(0) first.
void InstallMetaFoncDraw(NewFoncDraw* mode, bool dry = true);
// Starts a meta function; a null event or close ends the running one instead.
void FaitMetaFonctionEx(int (*event)(), void (*close)(), void (*enter)(), void (*hud)(cHudContext*));
void FaitMetaFonction(int (*event)(), void (*close)());
// The same without drying the tool first.
void FaitMetaFonctionNoDry(int (*event)(), void (*close)());
void CloseMetaFonction();
void CloseMetaFonctionNoDry();
// The running meta function's event callback; null when none runs.
int (*GetMeta())();
// Starts the interactive resize: press and drag sets the radius (kept within
// min and max) and calls resize(data, radius); release or the second button ends it.
void SetToolMetaSize(void (*resize)(void*, double), void* data, double min, double max, double radius);
