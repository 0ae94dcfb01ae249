// Installs the gradient and curve editors' hooks.
#pragma once

void InstallGradientHooks();
