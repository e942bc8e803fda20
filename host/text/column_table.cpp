#include "host/text/column_table.h"

#include <algorithm>

namespace zphost {

void PrintColumns(std::ostream& out, const std::vector<TableColumn>& columns,
                  const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const TableColumn& c : columns) widths.push_back(std::max(c.leastWidth, c.header.size()));
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t k = 0; k + 1 < widths.size() && k < row.size(); ++k) widths[k] = std::max(widths[k], row[k].size());
    }
    const auto line = [&](auto textAt) {
        for (std::size_t k = 0; k < widths.size(); ++k) {
            const std::string& text = textAt(k);
            out << text;
            if (k + 1 == widths.size()) break;
            out << std::string(widths[k] - std::min(widths[k], text.size()) + 2, ' ');
        }
        out << '\n';
    };
    line([&](std::size_t k) -> const std::string& { return columns[k].header; });
    static const std::string kNone;
    for (const std::vector<std::string>& row : rows)
        line([&](std::size_t k) -> const std::string& { return k < row.size() ? row[k] : kNone; });
}

}  // namespace zphost
