/*
 * Keeps one log stream in a shared reference that is null while no log is open. OpenLog creates it
 * and writes the heading, LogText and LogLine append, and CloseLog adds the footer and drops it.
 * Writing without an open log does nothing.
 */
#include "core/log.h"

#include "platform/stream.h"
#include "platform/system.h"

namespace mx {

namespace {
Ref<TStream> g_Log;
bool g_Enabled = true;
bool g_CloseRegistered = false;
std::string g_FileName = "log.txt";
}  // namespace

void InitAppTitle() { SetAppTitle("MARNOVEX"); }
// Takes effect at the next OpenLog; a log already open goes on writing.
void DisableLog() { g_Enabled = false; }
bool LogEnabled() { return g_Enabled; }
void SetLogFileName(const std::string& path) { g_FileName = path; }
const std::string& LogFileName() { return g_FileName; }
bool LogIsOpen() { return static_cast<bool>(g_Log); }

void OpenLog(bool withVersion) {
  if (!g_Enabled) return;
  // The old log gets its footer before the name, perhaps the same file, is opened again.
  if (g_Log) CloseLog();
  g_Log = WriteStream(g_FileName);
  if (!g_Log) return;
  std::string title = AppTitle();
  if (withVersion) title += std::string(" - MARNOVEX Version ") + ENGINE_VERSION;
  g_Log->WriteLine(title);
  g_Log->WriteLine(std::string(title.size(), '='));
  g_Log->WriteLine("");
  g_Log->WriteLine("Date: " + CurrentDate() + " - " + CurrentTime());
  g_Log->WriteLine("");
  g_Log->Flush();
  // Registers CloseLog once, however often the log is reopened.
  if (!g_CloseRegistered) {
    g_CloseRegistered = true;
    AtEnd(CloseLog);
  }
}

void CloseLog() {
  if (!g_Log) return;
  g_Log->WriteLine("");
  g_Log->WriteLine("Log closed: " + CurrentDate() + " - " + CurrentTime());
  g_Log->Close();
  g_Log = nullptr;
}

void LogText(std::string_view text) {
  if (!g_Log) return;
  g_Log->WriteString(text);
  g_Log->Flush();
}

void LogLine(std::string_view text) {
  if (!g_Log) return;
  g_Log->WriteLine(text);
  g_Log->Flush();
}

}  // namespace mx
