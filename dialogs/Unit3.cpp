#include "dialogs/Unit3.h"

#include "catalogue/effect_types.h"
#include "dialogs/Unit3_layout.h"

namespace zpxg::dialogs {

TForm3::TForm3(forms::OwnerControl& owner, int32_t* msb, int32_t* lsb)
    : Form(owner, kUnit3Layout), MsbVar(msb), LsbVar(lsb) {
    OK.OnClick = forms::Handler::Bind<&TForm3::OKClick>(this);

    for (const EffectTypeEntry& type : EffectTypeTable) {
        if (!type.name) break;
        ListBox1.AddLine(type.name);
    }
    // The in-values are compared as whole ints: an MSB of 256 matches nothing.
    for (int i = 0; EffectTypeTable[static_cast<std::size_t>(i)].name; ++i) {
        const EffectTypeEntry& type = EffectTypeTable[static_cast<std::size_t>(i)];
        if (type.typeMsb == *msb && type.typeLsb == *lsb) {
            ListBox1.SetItemIndex(i);
            break;
        }
    }
}

void TForm3::OKClick() {
    const int i = ListBox1.ItemIndex();
    if (i < 0) return;  // nothing selected: the caller's pair stays
    *MsbVar = EffectTypeTable[static_cast<std::size_t>(i)].typeMsb;
    *LsbVar = EffectTypeTable[static_cast<std::size_t>(i)].typeLsb;
}

}  // namespace zpxg::dialogs
