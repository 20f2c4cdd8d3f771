#pragma once
// The program's log, "log.txt": flushed after every write, closed with a footer at exit.
#include <string>
#include <string_view>

namespace mx {

constexpr const char* ENGINE_VERSION = "0.49.3";

// Sets the first application title, "MARNOVEX".
void InitAppTitle();
void DisableLog();
bool LogEnabled();
void SetLogFileName(const std::string& path);
const std::string& LogFileName();
void OpenLog(bool withVersion);
void CloseLog();
bool LogIsOpen();
void LogText(std::string_view text);
void LogLine(std::string_view text);

}  // namespace mx
