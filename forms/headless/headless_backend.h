// The in-memory backend: no windows. A form shown modally is handed to the
// form driver, which reads its controls and acts as a person would; with no
// driver installed a form closes at once, as by its close box.
#pragma once

#include "forms/form.h"

namespace zpxg::forms::headless {

class FormDriver {
public:
    virtual ~FormDriver() = default;
    // Acts on a form being shown; a form left open afterwards is closed as by
    // its close box.
    virtual void Drive(Form& form) = 0;
};

// Installs the driver of every form shown from now on; null removes it.
void SetFormDriver(FormDriver* driver);


// What the backend has made and not yet destroyed, for leak checks.
struct Census {
    int liveOwners = 0;
    int liveForms = 0;  // forms constructed and not destroyed
    int formsShown = 0; // ShowModal calls since the program started
};
Census CurrentCensus();

// Makes the next owner control fail to be created, as a window can.
void FailNextOwnerCreation();

}  // namespace zpxg::forms::headless
