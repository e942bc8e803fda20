// The value texts of display types 0..16. A value indexes its table
// directly; the texts carry no unit, the descriptor supplies it.
#include "catalogue/value_tables.h"

#include "catalogue/value_table_codes.h"

#include <cstddef>
#include <iterator>

namespace zpxg {
namespace {

// Table 0: LFO frequencies, Hz.
constexpr const char* kLfoFrequency[] = {
    /*   0 */ "0.00", "0.08", "0.08", "0.16", "0.16", "0.25", "0.25", "0.33",
    /*   8 */ "0.33", "0.42", "0.42", "0.50", "0.50", "0.58", "0.58", "0.67",
    /*  16 */ "0.67", "0.75", "0.75", "0.84", "0.84", "0.92", "0.92", "1.00",
    /*  24 */ "1.00", "1.09", "1.09", "1.17", "1.17", "1.26", "1.26", "1.34",
    /*  32 */ "1.34", "1.43", "1.43", "1.51", "1.51", "1.59", "1.59", "1.68",
    /*  40 */ "1.68", "1.76", "1.76", "1.85", "1.85", "1.93", "1.93", "2.01",
    /*  48 */ "2.01", "2.10", "2.10", "2.18", "2.18", "2.27", "2.27", "2.35",
    /*  56 */ "2.35", "2.43", "2.43", "2.52", "2.52", "2.60", "2.60", "2.69",
    /*  64 */ "2.69", "2.77", "2.86", "2.94", "3.02", "3.11", "3.19", "3.28",
    /*  72 */ "3.36", "3.44", "3.53", "3.61", "3.70", "3.86", "4.03", "4.20",
    /*  80 */ "4.37", "4.54", "4.71", "4.87", "5.04", "5.21", "5.38", "5.55",
    /*  88 */ "5.72", "6.05", "6.39", "6.72", "7.06", "7.40", "7.73", "8.07",
    /*  96 */ "8.41", "8.74", "9.08", "9.42", "9.75", "10.0", "10.7", "11.4",
    /* 104 */ "12.1", "12.7", "13.4", "14.1", "14.8", "15.4", "16.1", "16.8",
    /* 112 */ "17.4", "18.1", "19.5", "20.8", "22.2", "23.5", "24.8", "26.2",
    /* 120 */ "27.5", "28.9", "30.2", "31.6", "32.9", "34.3", "37.0", "39.7",
};
// Neighbouring values share a text up to index 64: 1 and 2 are both "0.08", 63 and 64 both "2.69".
// ReadChoice returns the first match, so with a range starting at 0 a typed "0.08" gives 1, not 2.
// From 65 on each text is unique.
static_assert(std::size(kLfoFrequency) == 128);

// Table 1: chorus and flanger delay offsets, initial delays.
constexpr const char* kDelayOffset[] = {
    /*   0 */ "0.0",  "0.1",  "0.2",  "0.3",  "0.4",  "0.5",  "0.6",  "0.7",
    /*   8 */ "0.8",  "0.9",  "1.0",  "1.1",  "1.2",  "1.3",  "1.4",  "1.5",
    /*  16 */ "1.6",  "1.7",  "1.8",  "1.9",  "2.0",  "2.1",  "2.2",  "2.3",
    /*  24 */ "2.4",  "2.5",  "2.6",  "2.7",  "2.8",  "2.9",  "3.0",  "3.1",
    /*  32 */ "3.2",  "3.3",  "3.4",  "3.5",  "3.6",  "3.7",  "3.8",  "3.9",
    /*  40 */ "4.0",  "4.1",  "4.2",  "4.3",  "4.4",  "4.5",  "4.6",  "4.7",
    /*  48 */ "4.8",  "4.9",  "5.0",  "5.1",  "5.2",  "5.3",  "5.4",  "5.5",
    /*  56 */ "5.6",  "5.7",  "5.8",  "5.9",  "6.0",  "6.1",  "6.2",  "6.3",
    /*  64 */ "6.4",  "6.5",  "6.6",  "6.7",  "6.8",  "6.9",  "7.0",  "7.1",
    /*  72 */ "7.2",  "7.3",  "7.4",  "7.5",  "7.6",  "7.7",  "7.8",  "7.9",
    /*  80 */ "8.0",  "8.1",  "8.2",  "8.3",  "8.4",  "8.5",  "8.6",  "8.7",
    /*  88 */ "8.8",  "8.9",  "9.0",  "9.1",  "9.2",  "9.3",  "9.4",  "9.5",
    /*  96 */ "9.6",  "9.7",  "9.8",  "9.9",  "10.0", "11.1", "12.2", "13.3",
    /* 104 */ "14.4", "15.5", "17.1", "18.6", "20.2", "21.8", "23.3", "24.9",
    /* 112 */ "26.5", "28.0", "29.6", "31.2", "32.8", "34.3", "35.9", "37.5",
    /* 120 */ "39.0", "40.6", "42.2", "43.7", "45.3", "46.9", "48.4", "50.0",
};
// Up to index 100 the text is the index divided by ten, so 37 shows "3.7" and 100 shows "10.0".
// After that the steps widen, from "11.1" at 101 to "50.0" at 127, and only the table gives the
// text.
static_assert(std::size(kDelayOffset) == 128);

// Table 2: EQ frequencies, Hz; the first and last mark the bands' open ends.
constexpr const char* kEqFrequency[] = {
    /*   0 */ "THRU(20)", "22",    "25",    "28",    "32",    "36",    "40",    "45",
    /*   8 */ "50",    "56",    "63",    "70",    "80",    "90",    "100",   "110",
    /*  16 */ "125",   "140",   "160",   "180",   "200",   "225",   "250",   "280",
    /*  24 */ "315",   "355",   "400",   "450",   "500",   "560",   "630",   "700",
    /*  32 */ "800",   "900",   "1.0k",  "1.1k",  "1.2k",  "1.4k",  "1.6k",  "1.8k",
    /*  40 */ "2.0k",  "2.2k",  "2.5k",  "2.8k",  "3.2k",  "3.6k",  "4.0k",  "4.5k",
    /*  48 */ "5.0k",  "5.6k",  "6.3k",  "7.0k",  "8.0k",  "9.0k",  "10.0k", "11.0k",
    /*  56 */ "12.0k", "14.0k", "16.0k", "18.0k", "20.0k(THRU)",
};
// A typed text must match an entry as a whole, because table codes have no number reading to fall
// back on. "1.0k" gives 34, while "1000" matches nothing and leaves the result empty. The same
// holds for the ends: "THRU(20)" gives 0, but "20" alone does not.
static_assert(std::size(kEqFrequency) == 61);

// Table 3: reverb times, s.
constexpr const char* kReverbTime[] = {
    /*   0 */ "0.3",  "0.4",  "0.5",  "0.6",  "0.7",  "0.8",  "0.9",  "1.0",
    /*   8 */ "1.1",  "1.2",  "1.3",  "1.4",  "1.5",  "1.6",  "1.7",  "1.8",
    /*  16 */ "1.9",  "2.0",  "2.1",  "2.2",  "2.3",  "2.4",  "2.5",  "2.6",
    /*  24 */ "2.7",  "2.8",  "2.9",  "3.0",  "3.1",  "3.2",  "3.3",  "3.4",
    /*  32 */ "3.5",  "3.6",  "3.7",  "3.8",  "3.9",  "4.0",  "4.1",  "4.2",
    /*  40 */ "4.3",  "4.4",  "4.5",  "4.6",  "4.7",  "4.8",  "4.9",  "5.0",
    /*  48 */ "5.5",  "6.0",  "6.5",  "7.0",  "7.5",  "8.0",  "8.5",  "9.0",
    /*  56 */ "9.5",  "10.0", "11.0", "12.0", "13.0", "14.0", "15.0", "16.0",
    /*  64 */ "17.0", "18.0", "19.0", "20.0", "25.0", "30.0",
};
// The step changes along the table: 0.1 up to index 47 ("5.0"), 0.5 up to 57 ("10.0"), 1 up to 67
// ("20.0"), then "25.0" and "30.0". An entry added or lost in the middle would give every later
// value a different time.
static_assert(std::size(kReverbTime) == 70);

// Table 4: initial and reverb delays, ms: 0.1 + i * 199.9 / 127.
constexpr const char* kShortDelay[] = {
    /*   0 */ "0.1",   "1.7",   "3.2",   "4.8",   "6.4",   "8.0",   "9.5",   "11.1",
    /*   8 */ "12.7",  "14.3",  "15.8",  "17.4",  "19.0",  "20.6",  "22.1",  "23.7",
    /*  16 */ "25.3",  "26.9",  "28.4",  "30.0",  "31.6",  "33.2",  "34.7",  "36.3",
    /*  24 */ "37.9",  "39.5",  "41.0",  "42.6",  "44.2",  "45.7",  "47.3",  "48.9",
    /*  32 */ "50.5",  "52.0",  "53.6",  "55.2",  "56.8",  "58.3",  "59.9",  "61.5",
    /*  40 */ "63.1",  "64.6",  "66.2",  "67.8",  "69.4",  "70.9",  "72.5",  "74.1",
    /*  48 */ "75.7",  "77.2",  "78.8",  "80.4",  "81.9",  "83.5",  "85.1",  "86.7",
    /*  56 */ "88.2",  "89.8",  "91.4",  "93.0",  "94.5",  "96.1",  "97.7",  "99.3",
    /*  64 */ "100.8", "102.4", "104.0", "105.6", "107.1", "108.7", "110.3", "111.9",
    /*  72 */ "113.4", "115.0", "116.6", "118.2", "119.7", "121.3", "122.9", "124.4",
    /*  80 */ "126.0", "127.6", "129.2", "130.7", "132.3", "133.9", "135.5", "137.0",
    /*  88 */ "138.6", "140.2", "141.8", "143.3", "144.9", "146.5", "148.1", "149.6",
    /*  96 */ "151.2", "152.8", "154.4", "155.9", "157.5", "159.1", "160.6", "162.2",
    /* 104 */ "163.8", "165.4", "166.9", "168.5", "170.1", "171.7", "173.2", "174.8",
    /* 112 */ "176.4", "178.0", "179.5", "181.1", "182.7", "184.3", "185.8", "187.4",
    /* 120 */ "189.0", "190.6", "192.1", "193.7", "195.3", "196.9", "198.4", "200.0",
};
// The results are rounded to one decimal: index 64 gives 0.1 + 64 * 199.9 / 127 = 100.84, shown as
// "100.8", and index 127 gives exactly 200.0.
static_assert(std::size(kShortDelay) == 128);

// Table 5: room sizes.
constexpr const char* kRoomSize[] = {
    /*   0 */ "0.1", "0.3", "0.4", "0.6", "0.7", "0.9", "1.0", "1.2",
    /*   8 */ "1.4", "1.5", "1.7", "1.8", "2.0", "2.1", "2.3", "2.5",
    /*  16 */ "2.6", "2.8", "2.9", "3.1", "3.2", "3.4", "3.5", "3.7",
    /*  24 */ "3.9", "4.0", "4.2", "4.3", "4.5", "4.6", "4.8", "5.0",
    /*  32 */ "5.1", "5.3", "5.4", "5.6", "5.7", "5.9", "6.1", "6.2",
    /*  40 */ "6.4", "6.5", "6.7", "6.8", "7.0",
};
// The texts rise without repeats, so each one reads back to its own index. The last is "7.0" at
// index 44.
static_assert(std::size(kRoomSize) == 45);

// Table 6: long delays, ms: 0.1 + i * 399.9 / 127.
constexpr const char* kLongDelay[] = {
    /*   0 */ "0.1",   "3.2",   "6.4",   "9.5",   "12.7",  "15.8",  "19.0",  "22.1",
    /*   8 */ "25.3",  "28.4",  "31.6",  "34.7",  "37.9",  "41.0",  "44.2",  "47.3",
    /*  16 */ "50.5",  "53.6",  "56.8",  "59.9",  "63.1",  "66.2",  "69.4",  "72.5",
    /*  24 */ "75.7",  "78.8",  "82.0",  "85.1",  "88.3",  "91.4",  "94.6",  "97.7",
    /*  32 */ "100.9", "104.0", "107.2", "110.3", "113.5", "116.6", "119.8", "122.9",
    /*  40 */ "126.1", "129.2", "132.4", "135.5", "138.6", "141.8", "144.9", "148.1",
    /*  48 */ "151.2", "154.4", "157.5", "160.7", "163.8", "167.0", "170.1", "173.3",
    /*  56 */ "176.4", "179.6", "182.7", "185.9", "189.0", "192.2", "195.3", "198.5",
    /*  64 */ "201.6", "204.8", "207.9", "211.1", "214.2", "217.4", "220.5", "223.7",
    /*  72 */ "226.8", "230.0", "233.1", "236.3", "239.4", "242.6", "245.7", "248.9",
    /*  80 */ "252.0", "255.2", "258.3", "261.5", "264.6", "267.7", "270.9", "274.0",
    /*  88 */ "277.2", "280.3", "283.5", "286.6", "289.8", "292.9", "296.1", "299.2",
    /*  96 */ "302.4", "305.5", "308.7", "311.8", "315.0", "318.1", "321.3", "324.4",
    /* 104 */ "327.6", "330.7", "333.9", "337.0", "340.2", "343.3", "346.5", "349.6",
    /* 112 */ "352.8", "355.9", "359.1", "362.2", "365.4", "368.5", "371.7", "374.8",
    /* 120 */ "378.0", "381.1", "384.3", "387.4", "390.6", "393.7", "396.9", "400.0",
};
// The step is about 3.15 ms, twice that of table 4, so the same index means a different time in
// each: 64 is 201.6 here and 100.8 there. A descriptor's display type therefore has to name the
// right one of the two.
static_assert(std::size(kLongDelay) == 128);

// Table 7: compressor and gate attack times, ms.
constexpr const char* kAttackTime[] = {
    /*   0 */ "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
    /*   8 */ "9",  "10", "12", "14", "16", "18", "20", "23",
    /*  16 */ "26", "30", "35", "40",
};
// The value is the position, not the number shown: "1" is value 0 and "10" is value 9. A typed
// "10" is looked up as a text and gives 9.
static_assert(std::size(kAttackTime) == 20);

// Table 8: compressor and gate release times, ms.
constexpr const char* kReleaseTime[] = {
    /*   0 */ "10",  "15",  "25",  "35",  "45",  "55",  "65",  "75",
    /*   8 */ "85",  "100", "115", "140", "170", "230", "340", "680",
};
// The sixteen texts take values 0 to 15, so the end entry lands at index 16 and a descriptor with
// a larger maximum still offers no more than these.
static_assert(std::size(kReleaseTime) == 16);

// Table 9: compression ratios.
constexpr const char* kRatio[] = {
    /*   0 */ "1.0",  "1.5",  "2.0",  "3.0",  "5.0",  "7.0",  "10.0", "20.0",
};
// The decimals are part of the text: "2.0" reads as value 2, but "2" equals no entry.
static_assert(std::size(kRatio) == 8);

// Table 10: room width, height and depth, m.
constexpr const char* kRoomDimension[] = {
    /*   0 */ "0.5",  "0.8",  "1.0",  "1.3",  "1.5",  "1.8",  "2.0",  "2.3",
    /*   8 */ "2.6",  "2.8",  "3.1",  "3.3",  "3.6",  "3.9",  "4.1",  "4.4",
    /*  16 */ "4.6",  "4.9",  "5.2",  "5.4",  "5.7",  "5.9",  "6.2",  "6.5",
    /*  24 */ "6.7",  "7.0",  "7.2",  "7.5",  "7.8",  "8.0",  "8.3",  "8.6",
    /*  32 */ "8.8",  "9.1",  "9.4",  "9.6",  "9.9",  "10.2", "10.4", "10.7",
    /*  40 */ "11.0", "11.2", "11.5", "11.8", "12.1", "12.3", "12.6", "12.9",
    /*  48 */ "13.1", "13.4", "13.7", "14.0", "14.2", "14.5", "14.8", "15.1",
    /*  56 */ "15.4", "15.6", "15.9", "16.2", "16.5", "16.8", "17.1", "17.3",
    /*  64 */ "17.6", "17.9", "18.2", "18.5", "18.8", "19.1", "19.4", "19.7",
    /*  72 */ "20.0", "20.2", "20.5", "20.8", "21.1", "21.4", "21.7", "22.0",
    /*  80 */ "22.4", "22.7", "23.0", "23.3", "23.6", "23.9", "24.2", "24.5",
    /*  88 */ "24.9", "25.2", "25.5", "25.8", "26.1", "26.5", "26.8", "27.1",
    /*  96 */ "27.5", "27.8", "28.1", "28.5", "28.8", "29.2", "29.5", "29.9",
    /* 104 */ "30.2",
};
// The last text, "30.2", is at index 104, and the end entry follows at 105.
static_assert(std::size(kRoomDimension) == 105);

// Table 11: high-pass cutoffs, Hz: the EQ frequencies, open below.
constexpr const char* kHpfCutoff[] = {
    /*   0 */ "THRU",  "22",    "25",    "28",    "32",    "36",    "40",    "45",
    /*   8 */ "50",    "56",    "63",    "70",    "80",    "90",    "100",   "110",
    /*  16 */ "125",   "140",   "160",   "180",   "200",   "225",   "250",   "280",
    /*  24 */ "315",   "355",   "400",   "450",   "500",   "560",   "630",   "700",
    /*  32 */ "800",   "900",   "1.0k",  "1.1k",  "1.2k",  "1.4k",  "1.6k",  "1.8k",
    /*  40 */ "2.0k",  "2.2k",  "2.5k",  "2.8k",  "3.2k",  "3.6k",  "4.0k",  "4.5k",
    /*  48 */ "5.0k",  "5.6k",  "6.3k",  "7.0k",  "8.0k",  "9.0k",  "10.0k", "11.0k",
    /*  56 */ "12.0k", "14.0k", "16.0k", "18.0k", "20.0k",
};
// Indexes 1 to 59 hold the same texts as table 12; only the two ends differ. Here "THRU" is value
// 0 and 60 is a real cutoff, "20.0k".
static_assert(std::size(kHpfCutoff) == 61);

// Table 12: low-pass cutoffs, Hz: the EQ frequencies, open above.
constexpr const char* kLpfCutoff[] = {
    /*   0 */ "20",    "22",    "25",    "28",    "32",    "36",    "40",    "45",
    /*   8 */ "50",    "56",    "63",    "70",    "80",    "90",    "100",   "110",
    /*  16 */ "125",   "140",   "160",   "180",   "200",   "225",   "250",   "280",
    /*  24 */ "315",   "355",   "400",   "450",   "500",   "560",   "630",   "700",
    /*  32 */ "800",   "900",   "1.0k",  "1.1k",  "1.2k",  "1.4k",  "1.6k",  "1.8k",
    /*  40 */ "2.0k",  "2.2k",  "2.5k",  "2.8k",  "3.2k",  "3.6k",  "4.0k",  "4.5k",
    /*  48 */ "5.0k",  "5.6k",  "6.3k",  "7.0k",  "8.0k",  "9.0k",  "10.0k", "11.0k",
    /*  56 */ "12.0k", "14.0k", "16.0k", "18.0k", "THRU",
};
// The open end is at the top: "THRU" is value 60 and "20" is value 0. A typed "THRU" thus depends
// on the display type, giving 0 under table 11 and 60 under this one.
static_assert(std::size(kLpfCutoff) == 61);

// Table 13: where the Variation block is connected.
constexpr const char* kConnect[] = {
    /*   0 */ "Insertion", "System",
};
// Case is ignored when these are typed back, so "system" reads as 1.
static_assert(std::size(kConnect) == 2);

// Table 14: the Part a Variation or Insertion block works on.
constexpr const char* kPart[] = {
    /*   0 */ "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",
    /*   8 */ "9",   "10",  "11",  "12",  "13",  "14",  "15",  "16",
    /*  16 */ "17",  "18",  "19",  "20",  "21",  "22",  "23",  "24",
    /*  24 */ "25",  "26",  "27",  "28",  "29",  "30",  "31",  "32",
    /*  32 */ "AD1", "AD2", "OFF",
};
// Parts are shown counting from 1, so value 0 is "1" and value 31 is "32". MakePartTable sets keys
// at the fixed positions 32, 33 and 34, so the last three texts must stay there and in this order.
static_assert(std::size(kPart) == 35);

// Table 15: amplifier types.
constexpr const char* kAmpType[] = {
    /*   0 */ "Off", "Stack", "Combo", "Tube",
};
static_assert(std::size(kAmpType) == 4);

// Table 16: phaser diffusion.
constexpr const char* kDiffusionSwitch[] = {
    /*   0 */ "mono", "stereo",
};
static_assert(std::size(kDiffusionSwitch) == 2);

// Texts at their indexes, then the end entry (key -1) unless the texts fill
// the table or `endEntry` is false; the rest stays empty (key 0, no text).
template <std::size_t N>
constexpr ValueTable MakeTable(const char* const (&texts)[N], bool endEntry = true) {
    // Stops the build when a list is too long, since the loop below would otherwise write past the
    // end of the table.
    static_assert(N <= kValueTableRoom);
    // The braces clear every entry, which gives the unused tail its key 0 and null text.
    ValueTable table{};
    // The key starts out equal to the index; only the Part table changes some of its keys
    // afterwards.
    for (std::size_t i = 0; i < N; ++i) table[i] = {static_cast<int32_t>(i), texts[i]};
    // The size test keeps a full list from writing one entry past the table. For the eight ratios,
    // the end entry goes to index 8, and its negative key is what stops ValueTableChoiceCount
    // there.
    if (endEntry && N < kValueTableRoom) table[N] = {-1, nullptr};
    return table;
}

// The last three Part texts carry the XG values of the two A/D inputs and
// of "off" as their keys.
constexpr ValueTable MakePartTable() {
    // Fills indexes 0 to 34 with keys equal to the index and puts the end entry at 35, so only the
    // three special keys remain to be set.
    ValueTable table = MakeTable(kPart);
    // Only the key changes; the text stays at index 32. ValueTableText and ReadChoice go by
    // position, so "AD1" is found under 32, not 64. The new keys must not be negative, or counting
    // would stop at them.
    table[32].key = 64;
    table[33].key = 65;
    table[34].key = 127;
    return table;
}

}  // namespace

// The row order is what ties a code to its table, because a display type is used directly as the
// index here. The names in the row comments are not checked by the compiler, so a new or moved row
// has to be matched by hand with value_table_codes.h.
constexpr std::array<ValueTable, kValueTableCount> ValueTables{
    // code  texts; attack times alone are followed by empty entries only
    /* Table::LfoFreq */ MakeTable(kLfoFrequency),
    /* Table::DelayOffset */ MakeTable(kDelayOffset),
    /* Table::EqFreq */ MakeTable(kEqFrequency),
    /* Table::ReverbTime */ MakeTable(kReverbTime),
    /* Table::ShortDelay */ MakeTable(kShortDelay),
    /* Table::RoomSize */ MakeTable(kRoomSize),
    /* Table::LongDelay */ MakeTable(kLongDelay),
    /* Table::AttackTime */ MakeTable(kAttackTime,      false),
    /* Table::ReleaseTime */ MakeTable(kReleaseTime),
    /* Table::Ratio */ MakeTable(kRatio),
    /* Table::RoomDimension */ MakeTable(kRoomDimension),
    /* Table::HpfCutoff */ MakeTable(kHpfCutoff),
    /* Table::LpfCutoff */ MakeTable(kLpfCutoff),
    /* Table::Connect */ MakeTable(kConnect),
    /* Table::Part */ MakePartTable(),
    /* Table::AmpType */ MakeTable(kAmpType),
    /* Table::DiffusionSwitch */ MakeTable(kDiffusionSwitch),
};
// Seventeen is kLastValueTable + 1. Every code that IsValueTableCode accepts is therefore a valid
// index, and the two functions below rely on that.
static_assert(ValueTables.size() == 17);

// Looks the text up by position and does not consult the key. The result is never null: the end
// entry, the empty tail, an unknown code and an index that is too large all give "". ReadChoice
// skips such empty texts, so they can't be chosen by typing.
const char* ValueTableText(int32_t table, uint32_t index) {
    // The code is tested before the cast to size_t below, which would turn a negative one into a
    // huge index. A negative value converted to the unsigned index becomes very large and is
    // rejected here too.
    if (!IsValueTableCode(table) || index >= kValueTableRoom) return "";
    const char* text = ValueTables[static_cast<std::size_t>(table)][index].text;
    return text ? text : "";
}

// Counts the choices from minValue on, not from the start of the table, so position p in the list
// stands for value minValue + p, as ReadChoice computes it. For the ratio table, a range of 1 to 5
// gives 5 choices, the first being "1.5".
int ValueTableChoiceCount(const ParamDescriptor& descriptor) {
    // A negative minimum would become an out-of-range index in the loop, so such a descriptor
    // offers no choices, like one with a numeric format.
    if (!IsValueTableCode(descriptor.displayType) || descriptor.minValue < 0) return 0;
    const ValueTable& table = ValueTables[static_cast<std::size_t>(descriptor.displayType)];
    int count = 0;
    // Three things end the count: the descriptor's maximum, the size of the table and the end
    // entry. A range of 0 to 127 on the release times stops at index 16 and gives 16. A maximum
    // below the minimum gives 0.
    for (int32_t v = descriptor.minValue; v <= descriptor.maxValue && v < kValueTableRoom; ++v) {
        // Only a negative key ends the list; the empty entries have key 0 and are counted. The
        // attack times have no end entry, so there the descriptor's maximum sets the count: 0 to
        // 19 gives 20.
        if (table[static_cast<std::size_t>(v)].key < 0) break;
        ++count;
    }
    return count;
}

}  // namespace zpxg
