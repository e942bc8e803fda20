// The rows of decoded XG changes as zphost decode prints them: `tsv` for
// scripts, one line a change; `table` for people, under a header whose
// columns are as wide as the plug-in's texts can be, so that each row goes
// out as soon as it is decoded. Written through a buffer of its own; the
// stream of notes, where one is given, is flushed before each block of rows,
// so that where both meet (a terminal) each note still comes before the rows
// decoded after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "host/xg/xg_decoder.h"

namespace zphost {

struct ColumnWidths {
    std::size_t group;  // the longest group name
    std::size_t label;  // the longest label
    std::size_t text;   // the longest value text
};

class ChangeRows {
public:
    ChangeRows(std::ostream& out, bool tsv, const ColumnWidths& widths, std::ostream* notes = nullptr);
    ~ChangeRows() { Flush(); }
    ChangeRows(const ChangeRows&) = delete;
    ChangeRows& operator=(const ChangeRows&) = delete;

    // The table's header line; nothing in tsv.
    void Header();
    // One change: its time (none in a .syx file), its message, F0 to F7,
    // and what the plug-in made of it.
    void Row(const std::optional<uint64_t>& tenthsOfMs, const uint8_t* message, std::size_t size,
             const DecodedChange& change);
    // What is buffered, to the stream (the notes first).
    void Flush();

private:
    void Send(const char* rows, std::size_t size);

    std::ostream& out_;
    std::ostream* notes_;
    bool tsv_;
    ColumnWidths widths_;
    static constexpr std::size_t kBufferSize = 1 << 16;
    char buffer_[kBufferSize];
    std::size_t used_ = 0;
};

}  // namespace zphost
