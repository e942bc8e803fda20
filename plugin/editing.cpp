#include "plugin/editing.h"

#include <optional>

#include "catalogue/effect_types.h"
#include "catalogue/resolve_descriptor.h"
#include "dialogs/Unit1.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "forms/form.h"
#include "plugin/record_format.h"
#include "plugin/value_assignment.h"

namespace zpxg {

namespace {

// Runs the dialog that suits the descriptor; the value chosen, or nothing
// when the dialog was not confirmed.
std::optional<uint32_t> RunDialog(forms::OwnerControl& owner, uint32_t value, const ParamDescriptor& d) {
    if (d.displayType == DisplayType::EffectType) {
        auto msb = static_cast<int32_t>(value >> 8);
        auto lsb = static_cast<int32_t>(value & 0xFF);
        if (owner.CreateForm<dialogs::TForm3>(&msb, &lsb)->ShowModal() != forms::kModalOk) return std::nullopt;
        return static_cast<uint32_t>(msb) * 256 + static_cast<uint32_t>(lsb);
    }
    auto v = static_cast<int32_t>(value);
    forms::Form* form = d.displayType >= DisplayType::Tenths
                            ? static_cast<forms::Form*>(owner.CreateForm<dialogs::TForm2>(&d, &v))
                            : static_cast<forms::Form*>(owner.CreateForm<dialogs::TForm1>(&d, &v));
    if (form->ShowModal() != forms::kModalOk) return std::nullopt;
    return static_cast<uint32_t>(v);
}

}  // namespace

int32_t EditPluginData(void* parentWindow, uint8_t* record, int32_t resultCode) {
    if (!record) return 0;
    const ParamDescriptor* d = ResolveDescriptor(record::GroupId(record), record::ItemKey(record));
    if (!d) return 0;
    forms::OwnerControl owner(parentWindow);
    if (!owner.Created()) return 0;
    const std::optional<uint32_t> chosen = RunDialog(owner, record::Value(record), *d);
    if (!chosen) return 0;
    // Value assignment switches an effect type record's ItemKey to the
    // chosen type along with its value.
    return SetValue(record, resultCode, *chosen);
}

}  // namespace zpxg
