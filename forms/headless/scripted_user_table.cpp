// The scripted user of a test host, reached through plain C functions: the
// host sees the shown form only through this table.
#include "forms/headless/scripted_user_table.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/headless/headless_backend.h"

namespace {

using namespace zpxg;
using forms::Control;
using forms::ControlKind;
using forms::Form;

// The handle is a Form's address in disguise, made by TableDriver::Drive from a Form pointer, so
// it must be cast back to exactly that type. Dropping const lets the read entries and the actions
// share this helper.
Form& AsForm(const ZpDialog* d) { return *reinterpret_cast<Form*>(const_cast<ZpDialog*>(d)); }

// Null for a row out of range, which ControlAt would index unchecked, and also for a layout row
// that no control registered for.
Control* At(const ZpDialog* d, int32_t row) {
    Form& form = AsForm(d);
    return (row >= 0 && row < form.ControlCount()) ? form.ControlAt(row) : nullptr;
}

template <class T>
T* As(const ZpDialog* d, int32_t row, ControlKind kind) {
    Control* c = At(d, row);
    // The kind stored in the layout decides the cast, so a control's class must match the kind of
    // its row.
    return (c && c->Kind() == kind) ? static_cast<T*>(c) : nullptr;
}

forms::ListControl* AsList(const ZpDialog* d, int32_t row) {
    Control* c = At(d, row);
    if (!c || (c->Kind() != ControlKind::ComboBox && c->Kind() != ControlKind::ListBox)) return nullptr;
    return static_cast<forms::ListControl*>(c);
}

// Handlers of the forms do not throw, but nothing may unwind into the host.
template <class F>
int32_t Guarded(F&& f) {
    try {
        return f() ? 1 : 0;
    } catch (...) {
        // A handler that throws looks to the host like a refused action.
        return 0;
    }
}

// The entries are matched to ZpDialogApi by position alone. Name, kind and text have the same
// signature, so swapping them would still compile; keep both orders in step.
const ZpDialogApi kApi = {
    [](const ZpDialog* d) { return AsForm(d).Caption().data(); },
    [](const ZpDialog* d) { return static_cast<int32_t>(AsForm(d).ControlCount()); },
    [](const ZpDialog* d, int32_t row) {
        const Control* c = At(d, row);
        return c ? c->Name() : "";
    },
    [](const ZpDialog* d, int32_t row) {
        const Control* c = At(d, row);
        return c ? forms::KindName(c->Kind()) : "";
    },
    [](const ZpDialog* d, int32_t row) {
        const Control* c = At(d, row);
        return c ? c->Text().data() : "";
    },
    [](const ZpDialog* d, int32_t row) {
        const forms::ListControl* list = AsList(d, row);
        return static_cast<int32_t>(list ? list->LineCount() : 0);
    },
    [](const ZpDialog* d, int32_t row, int32_t k) {
        const forms::ListControl* list = AsList(d, row);
        // Line indexes its array without a check, so k is tested here first.
        return (list && k >= 0 && k < list->LineCount()) ? list->Line(k).data() : "";
    },
    [](const ZpDialog* d, int32_t row) {
        const forms::ListControl* list = AsList(d, row);
        // -1 means either a list without a selection or a row that is no list.
        return static_cast<int32_t>(list ? list->ItemIndex() : -1);
    },
    [](const ZpDialog* d, int32_t row, int32_t* min, int32_t* max) {
        const auto* spin = As<forms::UpDown>(d, row, ControlKind::UpDown);
        if (min) *min = spin ? spin->Min() : 0;
        if (max) *max = spin ? spin->Max() : 0;
        return static_cast<int32_t>(spin ? spin->Position() : 0);
    },
    [](ZpDialog* d, int32_t row, int32_t k) {
        return Guarded([&] {
            forms::ListControl* list = AsList(d, row);
            return list && list->UserSelect(k);
        });
    },
    [](ZpDialog* d, int32_t row, const char* text) {
        return Guarded([&] {
            auto* edit = As<forms::Edit>(d, row, ControlKind::Edit);
            // Null is refused before it can become a string_view, which would read through it. An
            // empty text is accepted and clears the edit.
            return edit && text && edit->UserType(text);
        });
    },
    [](ZpDialog* d, int32_t row, int32_t up) {
        return Guarded([&] {
            auto* spin = As<forms::UpDown>(d, row, ControlKind::UpDown);
            // A result of 0 can still leave a changed position: with a range of 0 to 100 and "250"
            // typed in the associated edit, an up click first stores 100, then refuses 101 and
            // leaves the edit's text alone.
            return spin && spin->UserArrow(up != 0);
        });
    },
    [](ZpDialog* d, int32_t row) {
        return Guarded([&] {
            auto* button = As<forms::Button>(d, row, ControlKind::Button);
            if (button) button->UserClick();
            return button != nullptr;
        });
    },
    [](ZpDialog* d) { AsForm(d).UserCloseBox(); },
};

// Hands each shown form to the host's C function.
class TableDriver final : public forms::headless::FormDriver {
public:
    void Drive(Form& form) override {
        // The host acts inside this call; a click that sets a modal result does not interrupt it,
        // and the run ends when the function returns.
        if (user_) user_(&kApi, reinterpret_cast<ZpDialog*>(&form), context_);
    }
    ZpScriptedUserFn user_ = nullptr;
    void* context_ = nullptr;
};

TableDriver& Installed() {
    static TableDriver driver;
    return driver;
}

}  // namespace

void zpxg::forms::headless::InstallScriptedUserTable(ZpScriptedUserFn user, void* context) {
    Installed().user_ = user;
    Installed().context_ = context;
    // The driver is installed after its function and context are set; a null user detaches it.
    SetFormDriver(user ? &Installed() : nullptr);
}
