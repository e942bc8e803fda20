/*
 * Encodes SysEx messages as a single-track file in a string. A first pass refuses what cannot be
 * encoded before `file` is touched. The track is then built apart, because its chunk header needs
 * the finished size, and is appended last.
 */
#include "midi/smf_writer.h"

#include "midi/smf_bytes.h"
#include "midi/smf_format.h"

namespace midi {

using namespace smf;

bool WriteSmf(const std::vector<std::vector<uint8_t>>& messages, const std::vector<uint64_t>& ticks,
              const SmfTiming& timing, std::string& file, std::size_t& unwritable) {
    // Checked first, so that no file is made that a reader must refuse.
    uint64_t previous = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Both subtractions are unsigned, so a tick that goes back or an empty message wraps to a
        // huge value and is refused too; the casts and `begin() + 1` below rely on this.
        if (ticks[i] - previous > kLargestVarLength || messages[i].size() - 1 > kLargestVarLength) {
            unwritable = i;
            return false;
        }
        previous = ticks[i];
    }

    std::string track;
    PutVarLength(track, 0);
    track.push_back(static_cast<char>(kMeta));
    track.push_back(static_cast<char>(kMetaTempo));
    PutVarLength(track, 3);
    // The tempo takes three bytes: 500000 goes in as 07 A1 20.
    PutBigEndian(track, timing.microsecondsPerQuarter, 3);

    previous = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::vector<uint8_t>& m = messages[i];
        // Ticks 0, 480, 480 become deltas 0, 480, 0.
        PutVarLength(track, static_cast<uint32_t>(ticks[i] - previous));
        previous = ticks[i];
        track.push_back(static_cast<char>(kSysexStart));
        // The event holds the bytes after F0, the closing F7 included.
        PutVarLength(track, static_cast<uint32_t>(m.size() - 1));
        track.append(m.begin() + 1, m.end());
    }
    PutVarLength(track, 0);
    track.push_back(static_cast<char>(kMeta));
    track.push_back(static_cast<char>(kMetaEndOfTrack));
    PutVarLength(track, 0);

    file = "MThd";
    PutBigEndian(file, kHeaderData, 4);
    PutBigEndian(file, kFormatSingleTrack, 2);
    PutBigEndian(file, 1, 2);
    PutBigEndian(file, timing.ticksPerQuarter, 2);
    file += "MTrk";
    PutBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file += track;
    return true;
}

}  // namespace midi
