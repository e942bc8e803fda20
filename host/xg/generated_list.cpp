#include "host/xg/generated_list.h"

namespace zphost {

namespace {

// What the sequencer offers: a buffer far larger than any list.
constexpr std::size_t kBufferSize = 4096;
constexpr uint8_t kBufferFill = 0xCD;

}  // namespace

GenerateFault GenerateGroup(PluginLibrary& plugin, ScriptedUser* user, uint16_t groupId, const DialogAnswer& answer,
                            GeneratedList& list, std::string& error) {
    list.buffer.assign(kBufferSize, kBufferFill);
    list.records.clear();
    list.complete = false;
    if (user) user->Arm(answer);
    const int32_t generated = plugin.GeneratePluginData(plugin.ParentWindow(), groupId, list.buffer.data(), 0);
    if (user && !user->Disarm(error)) return GenerateFault::AnswerMisfit;
    if (generated == 0) return GenerateFault::NothingWritten;
    if (!ReadRecordList(list.buffer.data(), list.buffer.size(), list.records, error)) return GenerateFault::BadList;
    return GenerateFault::None;
}

}  // namespace zphost
