#include "host/xg/generated_list.h"

#include "host/xg/xg_effect_blocks.h"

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

std::optional<std::string> XgDefaultTypeLine(PluginLibrary& plugin, ScriptedUser& user, uint16_t groupId) {
    GeneratedList probe;
    std::string error;
    if (GenerateGroup(plugin, &user, groupId, {}, probe, error) != GenerateFault::None) return std::nullopt;
    if (probe.records.empty() || !IsEffectTypeRecord(probe.records[0].record)) return std::nullopt;
    uint8_t* type = probe.records[0].record;
    const XgEffectBlock* block = XgBlockOfTypeAddress(MessageStart(type) + kXgAddressOffset);
    if (!block) return std::nullopt;
    // The plug-in names the type as its dialog lists it (a long name cut to
    // the value text's width, which the scripted user reads as that line).
    if (plugin.SetValue(type, 1, block->defaultType) == 0) return std::nullopt;
    return ValueText(type);
}

std::string TypeOfList(const GeneratedList& list) {
    if (list.records.empty() || !IsEffectTypeRecord(list.records[0].record)) return {};
    return ValueText(list.records[0].record);
}

}  // namespace zphost
