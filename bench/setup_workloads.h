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

// One list of each of the fifteen groups, effect blocks with their first
// type, as a host makes them.
void GenerateFifteen();

// The same lists written as zphost setup --format mid writes them; the
// file's size.
std::size_t FifteenAsMidiFile();

}  // namespace zpxg::bench
