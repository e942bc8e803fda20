// The one seam between the forms and a windowing system. Each backend folder
// implements it; the build links exactly one.
#pragma once

#include "forms/form.h"

namespace zpxg::forms {

class Backend {
public:
    virtual ~Backend() = default;

    // Creates the owner's window under `parent`; false when it cannot.
    virtual bool CreateOwner(OwnerControl& owner) = 0;
    virtual void DestroyOwner(OwnerControl& owner) = 0;

    // Shows the form modally until its modal result is set or it is closed.
    // Every window made for it is gone by the time the form is destroyed.
    virtual int RunModal(Form& form) = 0;

    // Code changed a control while it may be on screen.
    virtual void ControlChanged(Control& control) = 0;

    virtual void FormCreated(Form& form) = 0;
    virtual void FormDestroyed(Form& form) = 0;
};

Backend& ActiveBackend();

}  // namespace zpxg::forms
