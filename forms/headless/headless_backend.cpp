/*
 * Stands in for a window system: owners and forms are merely counted, and a modal run is one
 * synchronous call to the installed driver. ActiveBackend and the headless functions share one
 * static instance, so a driver must be set before ShowModal.
 */
#include "forms/backend.h"
#include "forms/headless/headless_backend.h"

namespace zpxg::forms {

namespace {

class HeadlessBackend final : public Backend {
public:
    bool CreateOwner(OwnerControl&) override {
        // One-shot. A refused owner is not counted, and OwnerControl then skips DestroyOwner, so
        // liveOwners stays balanced.
        if (failNextOwner_) {
            failNextOwner_ = false;
            return false;
        }
        ++census_.liveOwners;
        return true;
    }
    void DestroyOwner(OwnerControl&) override { --census_.liveOwners; }

    int RunModal(Form& form) override {
        ++census_.formsShown;
        if (driver_) driver_->Drive(form);
        // ShowModal zeroes the result beforehand, so an idle driver yields kModalCancel.
        return form.ModalResult() == kModalOk ? kModalOk : kModalCancel;
    }

    void ControlChanged(Control&) override {}
    void FormCreated(Form&) override { ++census_.liveForms; }
    void FormDestroyed(Form&) override { --census_.liveForms; }

    headless::FormDriver* driver_ = nullptr;
    headless::Census census_;
    bool failNextOwner_ = false;
};

HeadlessBackend& Instance() {
    static HeadlessBackend backend;
    return backend;
}

}  // namespace

Backend& ActiveBackend() { return Instance(); }

namespace headless {

void SetFormDriver(FormDriver* driver) { Instance().driver_ = driver; }
Census CurrentCensus() { return Instance().census_; }
void FailNextOwnerCreation() { Instance().failNextOwner_ = true; }

}  // namespace headless

}  // namespace zpxg::forms
