#pragma once
// Whether the user asked the desktop for reduced motion. When set, every animation of the window is instant:
// nothing slides, fades, spins or pulses.
namespace wn::motion {

bool reduced();
void setReduced(bool reduced);
// `ms` when motion is on, else 0.
int duration(int ms);

} // namespace wn::motion
