// A table for people reading a terminal: each column as wide as its widest
// text (or its least width), two spaces between columns, the last column
// as it is, so that a long description never pads lines.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace zphost {

struct TableColumn {
    std::string header;
    std::size_t leastWidth = 0;
};

// `rows` hold one text for each of `columns`.
void PrintColumns(std::ostream& out, const std::vector<TableColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows);

}  // namespace zphost
