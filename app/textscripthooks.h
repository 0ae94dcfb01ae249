// Connects the text script commands to the text tool of the current page.
#pragma once

void InstallTextScriptHooks();
