#include "dialogs/Unit1.h"

#include <cstddef>

#include "catalogue/value_tables.h"
#include "dialogs/Unit1_layout.h"

namespace zpxg::dialogs {

TForm1::TForm1(forms::OwnerControl& owner, const ParamDescriptor* descriptor, int32_t* value)
    : Form(owner, kUnit1Layout), Param(descriptor), ValueVar(value) {
    ComboBox1.OnChange = forms::Handler::Bind<&TForm1::ComboBox1Change>(this);
    UpDown1.OnClick = forms::Handler::Bind<&TForm1::UpDown1Click>(this);
    Button1.OnClick = forms::Handler::Bind<&TForm1::Button1Click>(this);
    FormCreate();
}

void TForm1::FormCreate() {
    // Line k stands for the value minValue + k. The entry is found by the
    // value itself; its key is read only for the end mark.
    int count = 0;
    if (IsValueTableCode(Param->displayType)) {
        const ValueTable& table = ValueTables[static_cast<std::size_t>(Param->displayType)];
        for (int32_t v = Param->minValue; v >= 0 && v <= Param->maxValue && v < kValueTableRoom; ++v) {
            const ValueTableEntry& entry = table[static_cast<std::size_t>(v)];
            if (entry.key < 0) break;
            ComboBox1.AddLine(entry.text ? entry.text : "");
            ++count;
        }
    }

    const char* name = Param->shortName ? Param->shortName : "";
    SetCaption(name);
    Label1.SetCaption(name);
    Label2.SetCaption(Param->unit ? Param->unit : "");

    // An in-value outside the lines selects none.
    const int64_t index = static_cast<int64_t>(*ValueVar) - Param->minValue;
    ComboBox1.SetItemIndex(index >= 0 && index < count ? static_cast<int>(index) : -1);

    // The range first, so that a position above the stored maximum of 100
    // is kept.
    UpDown1.SetRange(0, count - 1);
    UpDown1.SetPosition(ComboBox1.ItemIndex());
}

void TForm1::ComboBox1Change() { UpDown1.SetPosition(ComboBox1.ItemIndex()); }

void TForm1::UpDown1Click() { ComboBox1.SetItemIndex(UpDown1.Position()); }

void TForm1::Button1Click() {
    const int index = ComboBox1.ItemIndex();
    if (index < 0) return;  // no line chosen: the caller's value stays
    *ValueVar = Param->minValue + index;
}

}  // namespace zpxg::dialogs
