/*
 * Holds the process-wide state of the system services and lets callers replace each outside part:
 * the clock, the standard streams, the final step of the program and the message boxes. With
 * nothing installed, calls reach the operating system's clock, the C and C++ standard streams and
 * std::exit. Text is Latin-1 inside the program and is converted from or to UTF-8 at the arguments
 * and the standard streams.
 */
#include "platform/system.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/text.h"

namespace mx {

namespace {

TClock g_RealClock;
TClock* g_Clock = &g_RealClock;
std::string g_Title;
std::function<void(const std::string&)> g_TitleListener;
std::vector<std::string> g_Args;
std::string g_AppFile;
std::string* g_CaptureOut = nullptr;
std::string* g_CaptureErr = nullptr;
std::function<std::optional<std::string>()> g_StdIn;
std::vector<std::function<void()>> g_EndFunctions;
bool g_EndRegistered = false;
std::function<void(int)> g_EndHandler;
std::optional<TMessageBoxHandler> g_BoxHandler;
std::optional<TNativeMessageBoxes> g_NativeBoxes;

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

uint32_t TClock::Millisecs() {
  using namespace std::chrono;
  // The first call sets the zero point. A steady clock is used because changes to the system time
  // do not move it.
  static const auto start = steady_clock::now();
  // The cast wraps after 2^32 ms, about 49.7 days; the unsigned difference of two readings stays
  // right across one wrap.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void TClock::Delay(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::tm TClock::LocalTime() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

void TVirtualClock::Delay(int ms) {
  // Zero and negative delays are recorded too, but do not move Now: after Delay(-5) and Delay(16)
  // the list holds both and Now has grown by 16.
  Delays.push_back(ms);
  if (ms > 0) Now += static_cast<uint32_t>(ms);
}

TClock& Clock() { return *g_Clock; }
void SetClock(TClock* clock) { g_Clock = clock ? clock : &g_RealClock; }

std::string CurrentDate() {
  std::tm t = Clock().LocalTime();
  // An installed clock may answer any month, so one outside the table reads as Jan. A
  // TVirtualClock with its Time untouched gives "00 Jan 1900".
  int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
  return Two(t.tm_mday) + " " + kMonths[month] + " " + std::to_string(t.tm_year + 1900);
}

std::string CurrentTime() {
  std::tm t = Clock().LocalTime();
  return Two(t.tm_hour) + ":" + Two(t.tm_min) + ":" + Two(t.tm_sec);
}

const std::string& AppTitle() { return g_Title; }

void SetAppTitle(const std::string& title) {
  g_Title = title;
  if (g_TitleListener) g_TitleListener(title);
}

void SetAppTitleListener(std::function<void(const std::string&)> listener) { g_TitleListener = std::move(listener); }

const std::vector<std::string>& AppArgs() { return g_Args; }
const std::string& AppFile() { return g_AppFile; }

void SetAppArgs(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToLatin1(argv[i]));
  SetAppArgs(argc > 0 ? Utf8ToLatin1(argv[0]) : "", std::move(args));
}

void SetAppArgs(std::string file, std::vector<std::string> args) {
  g_AppFile = std::move(file);
  g_Args = std::move(args);
}

void StdOut(std::string_view text) {
  if (g_CaptureOut) {
    g_CaptureOut->append(text);
    return;
  }
  std::string u = Latin1ToUtf8(text);
  std::fwrite(u.data(), 1, u.size(), stdout);
  std::fflush(stdout);
}

void StdErr(std::string_view text) {
  if (g_CaptureErr) {
    g_CaptureErr->append(text);
    return;
  }
  std::string u = Latin1ToUtf8(text);
  std::fwrite(u.data(), 1, u.size(), stderr);
  std::fflush(stderr);
}

void SetOutputCapture(std::string* out, std::string* err) {
  g_CaptureOut = out;
  g_CaptureErr = err;
}

std::optional<std::string> StdInLine() {
  // The source's answer is passed on as it is, so it must already be Latin-1 without a line end.
  if (g_StdIn) return g_StdIn();
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  // getline removes only the LF, so input with CR LF ends would keep its CR.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Utf8ToLatin1(line);
}

void SetStdInSource(std::function<std::optional<std::string>()> source) { g_StdIn = std::move(source); }

void AtEnd(std::function<void()> fn) {
  if (!g_EndRegistered) {
    g_EndRegistered = true;
    // Covers a plain return from main. After End the list is already empty, so the second run does
    // nothing.
    std::atexit(RunEndFunctions);
  }
  g_EndFunctions.push_back(std::move(fn));
}

void RunEndFunctions() {
  while (!g_EndFunctions.empty()) {
    // The function leaves the list before it runs, so it can call AtEnd, and what it adds runs
    // next. It also cannot be started twice if it calls End itself.
    auto fn = std::move(g_EndFunctions.back());
    g_EndFunctions.pop_back();
    fn();
  }
}

void End(int code) {
  // The end functions come before the handler, because a handler that throws never comes back
  // here. If it does return, the process still exits.
  RunEndFunctions();
  if (g_EndHandler) g_EndHandler(code);
  std::fflush(stdout);
  std::exit(code);
}

void SetEndHandler(std::function<void(int)> handler) { g_EndHandler = std::move(handler); }

void SetMessageBoxHandler(std::optional<TMessageBoxHandler> handler) { g_BoxHandler = std::move(handler); }
void SetNativeMessageBoxes(std::optional<TNativeMessageBoxes> native) { g_NativeBoxes = std::move(native); }

void ShowErrorBox(const std::string& text) {
  if (g_BoxHandler && g_BoxHandler->Error) return g_BoxHandler->Error(text);
  if (g_NativeBoxes && g_NativeBoxes->Error && g_NativeBoxes->Error(text)) return;
  StdErr(AppTitle() + ": " + text + "\n");
}

int AskYesNoCancel(const std::string& text, const std::string& cancelLabel) {
  if (g_BoxHandler && g_BoxHandler->Question) return g_BoxHandler->Question(text);
  if (g_NativeBoxes && g_NativeBoxes->Question) {
    // An empty answer means that no box was shown and falls through to standard error; Cancel is a
    // real answer, -1.
    if (std::optional<int> answer = g_NativeBoxes->Question(text, cancelLabel)) return *answer;
  }
  StdErr(AppTitle() + ": " + text + "\n[Yes/No/" + cancelLabel + "]\n");
  const char* answer = std::getenv("MARNOVEX_BOX_ANSWER");
  // An unset variable counts as Cancel, while text without a leading number, such as "yes", reads
  // as 0, which is No.
  return answer ? TextToInt(answer) : -1;
}

}  // namespace mx
