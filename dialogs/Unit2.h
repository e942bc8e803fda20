// The numeric parameter dialog: the value on a spin button, shown formatted,
// with -10/+10 steps and a calculator that turns a tempo and a note length
// into a delay time.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/param_descriptor.h"
#include "forms/form.h"

namespace zpxg::dialogs {

class TForm2 : public forms::Form {
public:
    // Keeps both pointers; building the form runs FormCreate, destroying it
    // FormDestroy. Only OK writes through `value`.
    TForm2(forms::OwnerControl& owner, const ParamDescriptor* descriptor, int32_t* value);
    ~TForm2() override;

    forms::Label Label1{*this, "Label1"};
    forms::Edit Edit1{*this, "Edit1"};
    forms::Label Label2{*this, "Label2"};
    forms::UpDown UpDown1{*this, "UpDown1"};
    forms::Button Button1{*this, "Button1"};
    forms::Button Button2{*this, "Button2"};
    forms::Button Button3{*this, "Button3"};
    forms::Button Button4{*this, "Button4"};
    forms::GroupBox GroupBox1{*this, "GroupBox1"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label5{*this, "Label5"};
    forms::ListBox ListBox1{*this, "ListBox1"};
    forms::Edit Edit2{*this, "Edit2"};
    forms::UpDown UpDown2{*this, "UpDown2"};
    forms::Button Button5{*this, "Button5"};

private:
    void UpDown1Click();
    void Button1Click();
    void FormCreate();
    void Button3Click();
    void Button4Click();
    void CalcChange();
    void Button5Click();
    void FormDestroy();
    void RefreshValueText();

    const ParamDescriptor* Param;
    int32_t* ValueVar;
};

// The tempo text of the last numeric dialog destroyed; empty until then.
// It lives as long as the library.
std::string_view LastTempoText();
// Empties it, as loading the library does (for tests).
void ResetLastTempoText();

}  // namespace zpxg::dialogs
