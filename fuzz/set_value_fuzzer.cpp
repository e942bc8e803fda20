// Value assignment on any record: a record image of 78 bytes (any group id,
// ItemKey, sysexLength, value, fields without a NUL), then up to eight calls
// of zpSetValue or zpSetString, each with a result code and a value or text.
// After each call the record must be within its bounds and consistent (see
// guarded_record.h).
//
// Input: image[78], then per call: op (bit 0: 0 zpSetValue, 1 zpSetString),
// resultCode u32, then value u32, or length u8 and that many text bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/guarded_record.h"
#include "plugin/abi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zpxg::fuzz;
    Input in(data, size);
    uint8_t image[kRecordImage];
    in.Bytes(image, sizeof image);
    GuardedRecord record(image);

    for (int call = 0; call < 8 && !in.Empty(); ++call) {
        const uint8_t op = in.U8();
        const auto resultCode = static_cast<int32_t>(in.U32());
        if ((op & 1) == 0) {
            const uint32_t value = in.U32();
            record.Check(resultCode, zpSetValue(record.Record(), resultCode, value), "zpSetValue");
        } else {
            std::size_t length = 0;
            const uint8_t* bytes = in.Take(in.U8(), &length);
            // Exactly the text and its NUL, so that a read past it is caught.
            std::vector<char> text(bytes, bytes + length);
            text.push_back('\0');
            record.Check(resultCode, zpSetString(record.Record(), resultCode, text.data()), "zpSetString");
        }
    }
    return 0;
}
