// The work gauge and busy pointer as the project model sees them. Long
// operations report through these calls; the interface installs the real
// gauge at start-up, and until it does they show nothing.
#pragma once

struct cWorkGaugeHooks {
    bool (*isOn)() = nullptr;
    void (*on)(char const* title) = nullptr;
    int (*trace)(int n, int total) = nullptr;  // non-zero: the user asked to stop
    void (*off)() = nullptr;
    void (*toBack)() = nullptr;
    void (*toFront)() = nullptr;
    int (*mouseChange)(int shape) = nullptr;   // returns the shape it replaced
    bool (*pointerLocked)() = nullptr;         // pointer-shape changes locked
};

void SetWorkGaugeHooks(const cWorkGaugeHooks& hooks);

namespace nWorkGauge {
bool IsOn();
void On(char const* title);
int Trace(int n, int total);
void Off();
void ToBack();
void ToFront();
// Shows the busy pointer unless pointer changes are locked; returns the shape
// to restore, -1 when nothing changed.
int PushBusy();
void PopBusy(int previous);
} // namespace nWorkGauge
