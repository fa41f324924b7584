/*
 * Holds one program-wide flag, off at first, that makes duration() return zero.
 */
#include "app/motion.h"

namespace wn::motion {

static bool reducedMotion = false;

bool reduced() {
    return reducedMotion;
}
void setReduced(bool reduced) {
    reducedMotion = reduced;
}
int duration(int ms) {
    return reducedMotion ? 0 : ms;
}

} // namespace wn::motion
