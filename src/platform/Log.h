#pragma once
// One line per message on standard output: "File.cpp:LINE: message".

#include <functional>
#include <string>
#include <string_view>

namespace pf {

void log(const char* file, int line, std::string_view message);

// Replaces where log lines go (tests capture them); an empty function restores standard output.
// Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace pf

#define PF_LOG(message) ::pf::log(__FILE__, __LINE__, (message))
