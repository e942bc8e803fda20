// The effect type dialog: every effect type by name, the current one
// selected; OK hands the chosen type's MSB and LSB back.
#pragma once

#include <cstdint>

#include "forms/form.h"

namespace zpxg::dialogs {

class TForm3 : public forms::Form {
public:
    // Fills and preselects the list from *msb and *lsb, and keeps both
    // pointers; only OK writes through them.
    TForm3(forms::OwnerControl& owner, int32_t* msb, int32_t* lsb);

    forms::ListBox ListBox1{*this, "ListBox1"};
    forms::Button OK{*this, "OK"};
    forms::Button Cancel{*this, "Cancel"};

private:
    void OKClick();

    int32_t* MsbVar;
    int32_t* LsbVar;
};

}  // namespace zpxg::dialogs
