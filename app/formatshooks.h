// The image file formats' hooks: preferences, the file-information cache,
// movies, the fixed colour cube and the project's background.
#pragma once

void InstallFormatsHooks();
