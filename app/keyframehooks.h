// Installs what keyframes/ needs of the shell: the layer panel's key rows and
// key commands, the configuration stores and the file browser.
#pragma once

void InstallKeyframeHooks();
