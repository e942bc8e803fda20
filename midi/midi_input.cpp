/*
 * Drains a SysEx reader into one MidiInput. Both entry points hand their opener to the same loop,
 * which copies out each message while a sink appends notes to the same result. The fault is read
 * last, once Next has said false.
 */
#include "midi/midi_input.h"

namespace midi {

namespace {

// "1 meta event", "2 channel messages".
std::string Counted(std::size_t n, const char* thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

class CollectNotes final : public NoteSink {
public:
    explicit CollectNotes(std::vector<InputNote>& notes) : notes_(notes) {}
    void Note(std::size_t offset, const std::string& text) override { notes_.push_back({offset, text}); }

private:
    std::vector<InputNote>& notes_;
};

template <class Open>
MidiInput Collect(Open open, const uint8_t* bytes, std::size_t size) {
    MidiInput input;
    CollectNotes notes(input.notes);
    // OpenSmf gives its notes during this call, so the sink must already exist.
    const std::unique_ptr<SysexReader> reader = open(bytes, size, notes);
    SysexView m;
    while (reader->Next(m)) {
        // The view's bytes last only until the next step, hence the copy.
        input.messages.push_back({m.offset, m.tenthsOfMs, std::vector<uint8_t>(m.bytes, m.bytes + m.size)});
    }
    input.broken = reader->Broken();
    return input;
}

}  // namespace

void NoteSink::TrackCounted(std::size_t offset, std::size_t channelMessages, std::size_t metaEvents) {
    // With both counts zero there is no first event for `offset` to name.
    if (channelMessages + metaEvents == 0) return;
    Note(offset, "this track's " + Counted(channelMessages, "channel message") + " and " +
                     Counted(metaEvents, "meta event") + " were counted; only SysEx is decoded");
}

MidiInput ReadSyx(const uint8_t* bytes, std::size_t size) { return Collect(OpenSyx, bytes, size); }

MidiInput ReadSmf(const uint8_t* bytes, std::size_t size) { return Collect(OpenSmf, bytes, size); }

}  // namespace midi
