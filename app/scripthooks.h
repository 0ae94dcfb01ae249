// Connects the script commands to the shell: its keyboard actions, the page
// size change, the spare page, the configuration and the work gauge switch.
#pragma once

void InstallScriptHooks();
