#include "colour/mixertab.h"

namespace {
sMixerTabHost gHost;
} // namespace

void SetMixerTabHost(sMixerTabHost const& host) { gHost = host; }

void OpenMixerTab(HReq*) {}

void CloseMixerTab() {}

int MixerTabGadget(HReq*, int, AIGadgetMsg const*) { return 1; }

void RefreshMixerTab(HReq*) {}

char const* MixerTabTitle() { return ""; }
