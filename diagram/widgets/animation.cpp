#include "diagram/widgets/animation.h"

#include "diagram/widgets/animation_timer.h"

namespace YX::DiagramDG {

YXDGAnimation::~YXDGAnimation() {
    if (timer) timer->removeAnimation(this);
}

} // namespace YX::DiagramDG
