// What a parameter takes, in words for people: the params command's last
// column, and the note after a value the plug-in refused.
#pragma once

#include <string>

#include "host/xg/parameter_survey.h"

namespace zphost {

// Every text of a table parameter, or a number's range, unit and step.
std::string TakesInWords(const ParameterSurvey& survey);

// The text of a table parameter whose number is nearest to the one `typed`
// begins with; the default's text when it begins with none.
std::string NearestText(const ParameterSurvey& survey, const std::string& typed);

// Why the plug-in answered 0 to `option` (--set or --text) with `typed`,
// and what to give instead: "Reverb Time takes one of 0.3s ... 30.0s,
// e.g. 1.0", `example` being a text it takes.
std::string RefusalNote(const ParameterSurvey& survey, const std::string& option, const std::string& typed,
                        const std::string& example);

}  // namespace zphost
