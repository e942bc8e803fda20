// Editing any record through the in-memory dialogs, answered as the input
// says. Each call must keep to the record's bounds as value assignment does
// (guarded_record.h), change nothing after Cancel or the close box, and
// leave no owner control and no form alive.
//
// Input: a record image of 78 bytes, a flags byte (bit 0: the owner control
// fails to be created; bit 1: a second edit of the same record follows, in
// which a tempo typed in the first is shown again), then for each edit a
// result code u32 and the dialog's actions (scripted_actions.h).
#include <cstddef>
#include <cstdint>

#include "catalogue/effect_types.h"
#include "catalogue/resolve_descriptor.h"
#include "dialogs/Unit2.h"
#include "forms/headless/headless_backend.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/guarded_record.h"
#include "fuzz/scripted_actions.h"
#include "plugin/abi.h"
#include "plugin/record_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zpxg;
    using namespace zpxg::fuzz;
    Input in(data, size);
    uint8_t image[kRecordImage];
    in.Bytes(image, sizeof image);
    const uint8_t flags = in.U8();
    GuardedRecord record(image);

    // Each input starts from a freshly loaded library's tempo.
    dialogs::ResetLastTempoText();
    ScriptedActions user(in);
    forms::headless::SetFormDriver(&user);
    // Only where an owner will be asked for, so that the failure cannot
    // carry over into the next input.
    if ((flags & 1) && ResolveDescriptor(record::GroupId(record.Record()), record::ItemKey(record.Record()))) {
        forms::headless::FailNextOwnerCreation();
    }

    const int edits = (flags & 2) ? 2 : 1;
    for (int edit = 0; edit < edits; ++edit) {
        const auto resultCode = static_cast<int32_t>(in.U32());
        const int shownBefore = user.dialogsShown;
        const int32_t result = zpEditPluginData(reinterpret_cast<void*>(0x1000), record.Record(), resultCode);
        record.Check(resultCode, result, "zpEditPluginData");
        const forms::headless::Census census = forms::headless::CurrentCensus();
        ZPXG_FUZZ_CHECK(census.liveOwners == 0 && census.liveForms == 0, "left %d owners and %d forms alive",
                        census.liveOwners, census.liveForms);
        ZPXG_FUZZ_CHECK(user.dialogsShown - shownBefore <= 1, "one edit showed %d dialogs",
                        user.dialogsShown - shownBefore);
        if (user.dialogsShown == shownBefore) {
            ZPXG_FUZZ_CHECK(result == 0, "answered %d without a dialog", result);
        }
    }
    forms::headless::SetFormDriver(nullptr);
    return 0;
}
