// The parameter choice dialog: the value texts of a table-shown parameter
// as a drop-down list, with a spin button stepping through the same lines.
#pragma once

#include <cstdint>

#include "catalogue/param_descriptor.h"
#include "forms/form.h"

namespace zpxg::dialogs {

class TForm1 : public forms::Form {
public:
    // Keeps both pointers; building the form runs FormCreate. Only OK
    // writes through `value`.
    TForm1(forms::OwnerControl& owner, const ParamDescriptor* descriptor, int32_t* value);

    forms::Label Label1{*this, "Label1"};
    forms::ComboBox ComboBox1{*this, "ComboBox1"};
    forms::Label Label2{*this, "Label2"};
    forms::Button Button1{*this, "Button1"};
    forms::Button Button2{*this, "Button2"};
    forms::UpDown UpDown1{*this, "UpDown1"};

private:
    void FormCreate();
    void Button1Click();
    void ComboBox1Change();
    void UpDown1Click();

    const ParamDescriptor* Param;
    int32_t* ValueVar;
};

}  // namespace zpxg::dialogs
