// The benchmarks, each beside the physical limit it is measured against in
// the same run, then one line per ratio and the heap allocations counted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/allocation_count.h"
#include "bench/ratio_reporter.h"
#include "bench/setup_workloads.h"
#include "bench/workloads.h"
#include "plugin/abi.h"
#include "plugin/record_format.h"

namespace {

using namespace zpxg;
using namespace zpxg::bench;

// Times the plug-in's export directly; GenerateLargest runs once beforehand to confirm that the
// list has the expected size. After SkipWithError the loop does not run, but control still reaches
// the call that switches the scripted answer off again.
void BM_GenerateLargest(benchmark::State& state) {
    alignas(64) static uint8_t buffer[record::kMaxListSize];
    AnswerLargestType(true);
    if (GenerateLargest(buffer) != kLargestList) state.SkipWithError("not the largest list");
    for (auto _ : state) {
        zpGeneratePluginData(nullptr, kVariation, buffer, 0);
        // Makes the compiler assume that the buffer is read here, so that no iteration's writes
        // can be dropped.
        benchmark::ClobberMemory();
    }
    AnswerLargestType(false);
}
BENCHMARK(BM_GenerateLargest);

// The limit for generating: a plain copy of as many bytes as the largest list has, between buffers
// aligned like the one generated into.
void BM_CopyLargest(benchmark::State& state) {
    alignas(64) static uint8_t from[record::kMaxListSize];
    alignas(64) static uint8_t to[record::kMaxListSize];
    for (auto _ : state) {
        // The source is never written, so without this the compiler could treat its contents as
        // known and simplify the copy.
        benchmark::DoNotOptimize(from);
        std::memcpy(to, from, kLargestList);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyLargest);

// One record is prepared outside the timing and set again in each iteration, so the loop times the
// call and not the making of a record.
void BM_SetValue(benchmark::State& state) {
    uint8_t record[80];
    MakeDelayRecord(record);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zpSetValue(record, 1, kDelayValue));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetValue);

// The same record and parameter index as in BM_SetValue, with the value given as text that has to
// be read first.
void BM_SetString(benchmark::State& state) {
    uint8_t record[80];
    MakeDelayRecord(record);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zpSetString(record, 1, kDelayText));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetString);

// The limit for both zpSetValue and zpSetString: writing the record's value text field once. The
// text is taken from the record beforehand, so the loop puts the same bytes back.
void BM_CopyValueText(benchmark::State& state) {
    uint8_t record[80];
    MakeDelayRecord(record);
    uint8_t text[record::kValueTextSize];
    std::memcpy(text, record + record::kValueText, sizeof text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        std::memcpy(record + record::kValueText, text, sizeof text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyValueText);

// One iteration decodes the whole file; the time per message is what the
// ratio compares.
void BM_DecodeLongMidiFile(benchmark::State& state) {
    const std::vector<uint8_t> file = LongSetupFile();
    // DecodeFile gives 0 as soon as a message is noted, so a file that decodes only in part is not
    // timed. This first call also warms up the host that later calls share.
    if (DecodeFile(file) != kDecodedMessages) state.SkipWithError("not every message decoded");
    for (auto _ : state) benchmark::DoNotOptimize(DecodeFile(file));
    state.counters["messages"] = static_cast<double>(kDecodedMessages);
}
BENCHMARK(BM_DecodeLongMidiFile)->Unit(benchmark::kMillisecond);

// The same count of messages, with and without a tempo map as long.
void DecodeTempoMapFile(benchmark::State& state, bool tempoMap) {
    // Both files carry kDecodedMessages volume changes; the flag only puts as many tempo events
    // ahead of them. The difference between the two times is therefore the cost of the tempo map.
    const std::vector<uint8_t> file = TempoMapFile(tempoMap);
    if (DecodeFile(file) != kDecodedMessages) state.SkipWithError("not every message decoded");
    for (auto _ : state) benchmark::DoNotOptimize(DecodeFile(file));
}

void BM_DecodeAfterTempoMap(benchmark::State& state) { DecodeTempoMapFile(state, true); }
BENCHMARK(BM_DecodeAfterTempoMap)->Unit(benchmark::kMillisecond);

void BM_DecodeWithoutTempoMap(benchmark::State& state) { DecodeTempoMapFile(state, false); }
BENCHMARK(BM_DecodeWithoutTempoMap)->Unit(benchmark::kMillisecond);

// How decode --format setup and --into grow: the same work on 1 time and 8
// times the events (tempo changes and XG changes; XG changes taken out).
void SetupOfSongOf(benchmark::State& state, std::size_t n) {
    const std::vector<uint8_t> song = TempoAndXgSong(n);
    // Here 0 means success, as with a command's exit code, while DecodeFile and IntoSong use 0 for
    // failure.
    if (SetupOfSong(song) != 0) state.SkipWithError("decode --format setup failed");
    for (auto _ : state) benchmark::DoNotOptimize(SetupOfSong(song));
}
void BM_SetupOfSongOnce(benchmark::State& state) { SetupOfSongOf(state, kGrowthTempoChanges); }
// The count of iterations is fixed, in place of the one the library would work out for itself,
// which bounds the time spent on the large songs.
BENCHMARK(BM_SetupOfSongOnce)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_SetupOfSongEightTimes(benchmark::State& state) { SetupOfSongOf(state, 8 * kGrowthTempoChanges); }
BENCHMARK(BM_SetupOfSongEightTimes)->Unit(benchmark::kMillisecond)->Iterations(2);

void IntoSongOf(benchmark::State& state, std::size_t n) {
    const std::vector<uint8_t> song = TakenOutSong(n);
    // The result is the size of the song written, so 0 can only mean that nothing was produced.
    if (IntoSong(song) == 0) state.SkipWithError("--into failed");
    for (auto _ : state) benchmark::DoNotOptimize(IntoSong(song));
}
void BM_IntoSongOnce(benchmark::State& state) { IntoSongOf(state, kGrowthTakenOut); }
BENCHMARK(BM_IntoSongOnce)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_IntoSongEightTimes(benchmark::State& state) { IntoSongOf(state, 8 * kGrowthTakenOut); }
BENCHMARK(BM_IntoSongEightTimes)->Unit(benchmark::kMillisecond)->Iterations(2);

// The song's own setup, a value changed and a step added, set in place.
void IntoOwnSetupOf(benchmark::State& state, std::size_t n) {
    const std::vector<uint8_t> song = OwnSetupSong(n);
    // The edited setup matches the song's own except for the value of its first change and one
    // message added at the end, and n has to be the same for both.
    const std::vector<std::vector<uint8_t>> setup = OwnSetupEdited(n);
    // A setup that fits but is not set in place also gives 0, so this benchmark cannot quietly
    // time the other way of writing it.
    if (IntoSongInPlace(song, setup) == 0) state.SkipWithError("--into did not set the song's own setup in place");
    for (auto _ : state) benchmark::DoNotOptimize(IntoSongInPlace(song, setup));
}
void BM_IntoOwnSetupOnce(benchmark::State& state) { IntoOwnSetupOf(state, kGrowthTakenOut); }
BENCHMARK(BM_IntoOwnSetupOnce)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_IntoOwnSetupEightTimes(benchmark::State& state) { IntoOwnSetupOf(state, 8 * kGrowthTakenOut); }
BENCHMARK(BM_IntoOwnSetupEightTimes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Generates the lists without reading them back; this is the base that the .mid figure is divided
// by.
void BM_GenerateFifteen(benchmark::State& state) {
    for (auto _ : state) GenerateFifteen();
}
BENCHMARK(BM_GenerateFifteen)->Unit(benchmark::kMicrosecond);

// Generates the same lists, then also reads them, builds their messages and writes the file, so
// its ratio shows what those steps add.
void BM_FifteenAsMidiFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FifteenAsMidiFile());
}
BENCHMARK(BM_FifteenAsMidiFile)->Unit(benchmark::kMicrosecond);

// Allocations per call over many calls, once everything is warm.
template <class F>
double AllocationsPerCall(F&& call) {
    constexpr int kCalls = 1000;
    // One call outside the count pays for whatever is set up on first use.
    call();
    const uint64_t before = AllocationCount();
    for (int i = 0; i < kCalls; ++i) call();
    // The average can be a fraction: 3 allocations in 1000 calls give 0.003, so even a rare one
    // shows.
    return static_cast<double>(AllocationCount() - before) / kCalls;
}

// Prints one ratio: 530 ns against a limit of 100 ns gives "5.3x". A goal of 0 means that there is
// none to print.
void PrintRatio(const char* what, double ns, double limitNs, double goal) {
    // Nanoseconds gives 0 for a benchmark that did not run, for instance when a filter left it
    // out; this also keeps the division from a zero limit.
    if (ns <= 0 || limitNs <= 0) {
        std::printf("%s not measured (goal %gx)\n", what, goal);
        return;
    }
    if (goal > 0) {
        std::printf("%s %.1fx (goal %gx)\n", what, ns / limitNs, goal);
    } else {
        std::printf("%s %.1fx\n", what, ns / limitNs);
    }
}

}  // namespace

// Runs the benchmarks first, then prints ratios from the times the reporter kept, then counts
// allocations and heap bytes in separate runs outside any timing. The goals are only printed: a
// missed one does not change the exit code.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own flags, so whatever is left was mistyped.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintRatio("generate/memcpy", reporter.Nanoseconds("BM_GenerateLargest"), reporter.Nanoseconds("BM_CopyLargest"),
               10);
    PrintRatio("zpSetValue/copy", reporter.Nanoseconds("BM_SetValue"), reporter.Nanoseconds("BM_CopyValueText"), 5);
    PrintRatio("zpSetString/copy", reporter.Nanoseconds("BM_SetString"), reporter.Nanoseconds("BM_CopyValueText"),
               20);
    // The benchmark times a whole file, so its time is divided by the count of messages. If it did
    // not run, 0 divided stays 0 and the line says so.
    PrintRatio("decode per message/zpSetValue", reporter.Nanoseconds("BM_DecodeLongMidiFile") / kDecodedMessages,
               reporter.Nanoseconds("BM_SetValue"), 0);
    PrintRatio("decode after 100,000 tempo events/without them", reporter.Nanoseconds("BM_DecodeAfterTempoMap"),
               reporter.Nanoseconds("BM_DecodeWithoutTempoMap"), 0);
    // Builds the label with both counts of events. At eight times the events, linear work gives a
    // ratio of about 8 and quadratic work about 64.
    const auto growth = [](const char* what, std::size_t n) {
        return std::string(what) + ", 8x the events/1x (" + std::to_string(8 * n) + " against " + std::to_string(n) +
               "; linear: about 8)";
    };
    // The temporary string behind c_str() lives until PrintRatio has returned, so the pointer
    // stays valid throughout the call.
    PrintRatio(growth("decode --format setup of tempo and XG changes", kGrowthTempoChanges).c_str(),
               reporter.Nanoseconds("BM_SetupOfSongEightTimes"), reporter.Nanoseconds("BM_SetupOfSongOnce"), 8);
    PrintRatio(growth("setup --into taking XG changes out", kGrowthTakenOut).c_str(),
               reporter.Nanoseconds("BM_IntoSongEightTimes"), reporter.Nanoseconds("BM_IntoSongOnce"), 8);
    PrintRatio(growth("setup --into of the song's own setup in place, a value changed and a step added",
                      kGrowthTakenOut).c_str(),
               reporter.Nanoseconds("BM_IntoOwnSetupEightTimes"), reporter.Nanoseconds("BM_IntoOwnSetupOnce"), 8);
    PrintRatio("fifteen groups as .mid/generating them", reporter.Nanoseconds("BM_FifteenAsMidiFile"),
               reporter.Nanoseconds("BM_GenerateFifteen"), 0);

    // The counter must see an allocation, or its zeros below would mean nothing.
    const uint64_t probe = AllocationCount();
    // The language lets a compiler remove a matching new and delete; storing the pointer in a
    // volatile keeps the allocation real.
    int* volatile allocated = new int(0);
    delete allocated;
    if (AllocationCount() == probe) std::printf("allocation counter not working: the counts below are void\n");

    // Decoding a file twice as long costs the lists of the types met once and
    // the per-message path twice: the difference is what each message takes.
    const std::vector<uint8_t> half = LongSetupFile(kDecodedMessages / 2);
    const std::vector<uint8_t> whole = LongSetupFile(kDecodedMessages);
    // The counter is read between the two decodings, so that each has its own difference. Both
    // files are built before this, which keeps their own allocations out.
    const uint64_t beforeHalf = AllocationCount();
    const bool decoded = DecodeFile(half) != 0;
    const uint64_t beforeWhole = AllocationCount();
    const bool decodedWhole = DecodeFile(whole) != 0;
    const uint64_t after = AllocationCount();
    if (!decoded || !decodedWhole) std::printf("decoding the long files noted a message\n");
    // With 50 allocations per decoding and 2 per message, files of 500 and 1000 messages take 1050
    // and 2050: the difference of 1000 over 500 messages gives 2. Each count becomes a double
    // before the subtraction, because an unsigned difference would wrap if the longer file took
    // fewer.
    const double perMessage = (static_cast<double>(after - beforeWhole) - static_cast<double>(beforeWhole - beforeHalf)) /
                              static_cast<double>(kDecodedMessages - kDecodedMessages / 2);
    // Measured on one decoder that has already seen every message of the round, without a file
    // being read, so it shows the decoder's share apart from the figure above.
    const double decoderPerMessage = DecoderAllocationsPerMessage();

    // Measured after the decoding: the answers below replace the decoder's
    // scripted user in the in-memory forms.
    alignas(64) static uint8_t buffer[record::kMaxListSize];
    uint8_t record[80];
    MakeDelayRecord(record);
    AnswerLargestType(true);
    if (GenerateLargest(buffer) != kLargestList) std::printf("generation did not give the largest list\n");
    // The scripted answer has to stay on until this count is done, as every counted call generates
    // the largest list again.
    const double generation = AllocationsPerCall([&] { GenerateLargest(buffer); });
    AnswerLargestType(false);
    const double setValue = AllocationsPerCall([&] { zpSetValue(record, 1, kDelayValue); });
    const double setString = AllocationsPerCall([&] { zpSetString(record, 1, kDelayText); });
    std::printf("allocations/generate %g per call (goal 0)\n", generation);
    std::printf("allocations/zpSetValue %g per call (goal 0)\n", setValue);
    std::printf("allocations/zpSetString %g per call (goal 0)\n", setString);
    std::printf("allocations/decoder per message %g (goal 0)\n", decoderPerMessage);
    std::printf("allocations/decode per message %g (goal 0)\n", perMessage);

    // --into's heap at its peak on the largest song of the growth above,
    // beside the song's size (its bytes are one copy of that heap).
    const std::vector<uint8_t> song = TakenOutSong(8 * kGrowthTakenOut);
    // Read once the song exists, so that the song's own bytes and all that is still held from
    // before are left out of the peak.
    const uint64_t inUse = HeapInUse();
    // Without this the peak would still be the highest of the whole run, benchmarks included.
    ResetHeapPeak();
    if (IntoSong(song) == 0) std::printf("--into of the song failed\n");
    const double mib = 1024.0 * 1024.0;
    // What --into held at its highest beyond the bytes in use before it began.
    const double peak = static_cast<double>(HeapPeak() - inUse) / mib;
    const double size = static_cast<double>(song.size()) / mib;
    // The goal applies to the last figure: a peak of 40 MiB for a song of 12 MiB is 28 MiB over
    // its size.
    std::printf("setup --into taking %zu XG changes out: peak heap %.1f MiB for a song of %.1f MiB, %.1f MiB over "
                "its size (goal: 32 MiB at most)\n",
                8 * kGrowthTakenOut, peak, size, peak - size);
    return 0;
}
