// What a name that matches nothing could have meant: the names equal to it
// when case is ignored, or else those one or two letters away, or else the
// one name that begins as it does. zphost only suggests; it never takes a
// suggestion in place of what was typed.
#pragma once

#include <string>
#include <vector>

namespace zphost {

// "did you mean "HALL 1"?", "did you mean "L4" or "L8"?", or empty when no
// name is close.
std::string DidYouMean(const std::string& typed, const std::vector<std::string>& names);

// `message`, with "; did you mean ...?" behind it when a name is close.
std::string WithSuggestion(const std::string& message, const std::string& typed, const std::vector<std::string>& names);

}  // namespace zphost
