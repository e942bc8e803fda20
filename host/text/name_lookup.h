// Finding what a person named among a list's names: one name, case ignored.
// A name that matches nothing gets a suggestion; a name that several
// entries share is refused, since zphost never picks one of them itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zphost {

// Whether `a` and `b` are the same name with case ignored: ASCII letters
// alone fold, as the names zphost knows are ASCII, whatever the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The index in `names` of the one name equal to `typed` when case is
// ignored. Nothing, with `error`, when none is ("no record is named "X";
// did you mean "Y"?") or when several are ("records 3 and 7 are both named
// "X""). `what` names an entry: "record".
std::optional<std::size_t> FindByName(const std::vector<std::string>& names, const std::string& typed,
                                      const std::string& what, std::string& error);

}  // namespace zphost
