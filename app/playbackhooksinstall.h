// Installs what playback and the previews need of the panels.
#pragma once

void InstallPlaybackHooks();
