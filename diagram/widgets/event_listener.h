#pragma once
// A subscriber of event triggers. Its guarantor is made with it and goes with
// it; triggers hold the guarantor only weakly, so they find out at their next
// firing that the subscriber is gone and forget its functions. There is no
// explicit unsubscription.

#include <memory>

namespace YX {

// An empty record whose lifetime stands for the listener's.
struct YXEventListenerGuarantor {};

class YXEventListener {
public:
    YXEventListener() : guarantor_(std::make_shared<YXEventListenerGuarantor>()) {}
    virtual ~YXEventListener() = default;
    YXEventListener(const YXEventListener&) = delete;
    YXEventListener& operator=(const YXEventListener&) = delete;

    std::weak_ptr<YXEventListenerGuarantor> guarantor() const { return guarantor_; }

private:
    std::shared_ptr<YXEventListenerGuarantor> guarantor_;
};

} // namespace YX
