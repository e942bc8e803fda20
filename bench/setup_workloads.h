// What the setup benchmarks measure: decoding a long .mid of XG messages
// through the plug-in's entry points, and writing a setup of all fifteen
// groups as a .mid, each against the plug-in call it is built on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zpxg::bench {

inline constexpr std::size_t kDecodedMessages = 100000;

// A format 0 file of `messages` XG parameter changes: the lists of all
// fifteen groups (effect blocks with several types) over and over.
std::vector<uint8_t> LongSetupFile(std::size_t messages = kDecodedMessages);

// A format 0 file of kDecodedMessages Master Volume messages at tick 1,
// after as many tempo events at tick 0 when `tempoMap` is set: the tempo map
// must cost one walk, not one per message.
std::vector<uint8_t> TempoMapFile(bool tempoMap);

// Heap allocations of the decoder alone for each message of a round of all
// fifteen groups' lists, once those lists are generated.
double DecoderAllocationsPerMessage();

// Decodes `file` as zphost decode does, to tsv lines that are thrown away;
// kDecodedMessages when nothing was noted, else 0.
std::size_t DecodeFile(const std::vector<uint8_t>& file);

// How the song paths grow: 8 times the events against 1 time.
inline constexpr std::size_t kGrowthTempoChanges = 25000;
inline constexpr std::size_t kGrowthTakenOut = 50000;

// A format 0 song of `n` tempo changes a tick apart, each followed by an
// XG change at its tick, then a note: all of it is the song's start.
std::vector<uint8_t> TempoAndXgSong(std::size_t n);

// A format 1 song whose first track holds `n` XG changes at tick 0, each
// followed by another maker's message in two packets, and whose second
// holds a note a bar later: a whole setup takes the XG changes out, and
// the other messages stay.
std::vector<uint8_t> TakenOutSong(std::size_t n);

// A format 0 song whose start holds XG System ON and then `n` XG changes at
// tick 0, and whose note comes far later, so that anything fits before it;
// and its own setup, as decode --format setup carries it, with the first
// change's value changed and one new message at its end: --into sets it in
// place.
std::vector<uint8_t> OwnSetupSong(std::size_t n);
std::vector<std::vector<uint8_t>> OwnSetupEdited(std::size_t n);

// decode --format setup of `file`, its setup and notes thrown away; the
// exit status.
int SetupOfSong(const std::vector<uint8_t>& file);

// --into with a whole setup of two messages, as zphost does it (the song's
// start read from a copy of `file`, the setup put in, the song written),
// the bytes counted and thrown away; their count, 0 on a fault.
std::size_t IntoSong(const std::vector<uint8_t>& file);

// --into with `setup` as zphost does it; the bytes written, 0 on a fault or
// where the setup was not set in place.
std::size_t IntoSongInPlace(const std::vector<uint8_t>& file, const std::vector<std::vector<uint8_t>>& setup);

// One list of each of the fifteen groups, effect blocks with their first
// type, as a host makes them.
void GenerateFifteen();

// The same lists written as zphost setup --format mid writes them; the
// file's size.
std::size_t FifteenAsMidiFile();

}  // namespace zpxg::bench
