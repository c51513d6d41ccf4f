#include "jorvTools/utils/timeUtils/Jishiqi.h"

#include "core/Value.h"
#include "time/Clock.h"
#include "time/Timer.h"

namespace jorvTools::utils::timeUtils {

RT_DEFINE_CLASS(Jishiqi, "jorvTools.utils.timeUtils::Jishiqi", rt::EventDispatcher)

Jishiqi::Jishiqi() = default;

Jishiqi::~Jishiqi() { timeStop(); }

void Jishiqi::timeStart(double startSeconds) {
    // A second start must not leave the first interval running out of reach.
    timeStop();
    startMs_ = rt::wallClockMs();
    startValue_ = rt::Value(startSeconds).toUint();
    std::weak_ptr<void> life = lifeToken();
    interval_ = rt::setInterval(
        [this, life] {
            if (!life.expired()) onTick();
        },
        1000);
}

void Jishiqi::timeStop() {
    if (!interval_) return;
    rt::clearInterval(interval_);
    interval_ = 0;
}

void Jishiqi::onTick() {
    const double value = (rt::wallClockMs() - startMs_) * 0.001 + startValue_;
    // A device clock put back before the start would wrap to about 4.29e9; it reads 0 instead.
    result_ = value < 0 ? 0 : rt::Value(value).toUint();
    dispatchEvent(rt::Event(RESULT));
}

} // namespace jorvTools::utils::timeUtils
