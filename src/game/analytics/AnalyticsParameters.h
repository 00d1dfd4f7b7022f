#pragma once
#include <map>
#include <string>

namespace Services::Analytics {

// The parameters of one analytics event, by name.
using AnalyticsParameters = std::map<std::string, std::string>;

}  // namespace Services::Analytics
