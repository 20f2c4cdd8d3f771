#pragma once
// System services: clock, date and time, title, arguments, standard streams, program end,
// message boxes. Tests replace the clock, the streams, the end and the boxes.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mx {

// The source of time. The real one reads the OS; tests install a TVirtualClock.
class TClock {
public:
  virtual ~TClock() = default;
  // Milliseconds since start; wraps like an unsigned 32-bit counter.
  virtual uint32_t Millisecs();
  virtual void Delay(int ms);
  virtual std::tm LocalTime();
};

// A clock that moves only when told to; Delay advances it and is recorded.
class TVirtualClock : public TClock {
public:
  uint32_t Now = 0;
  std::tm Time{};  // what LocalTime answers
  std::vector<int> Delays;
  uint32_t Millisecs() override { return Now; }
  void Delay(int ms) override;
  std::tm LocalTime() override { return Time; }
};

TClock& Clock();
// Installs a clock (nullptr restores the real one); the caller keeps it alive.
void SetClock(TClock* clock);
inline uint32_t Millisecs() { return Clock().Millisecs(); }
inline void Delay(int ms) { Clock().Delay(ms); }
// "21 Dec 2026" and "22:05:09", English whatever the locale.
std::string CurrentDate();
std::string CurrentTime();

const std::string& AppTitle();
void SetAppTitle(const std::string& title);
// Called whenever the title changes (the window caption follows it).
void SetAppTitleListener(std::function<void(const std::string&)> listener);

// Program arguments without the program name, as Latin-1.
const std::vector<std::string>& AppArgs();
const std::string& AppFile();
void SetAppArgs(int argc, char** argv);
void SetAppArgs(std::string file, std::vector<std::string> args);

// Standard output and error; a capture, when set, receives the Latin-1 text instead.
void StdOut(std::string_view text);
void StdErr(std::string_view text);
void SetOutputCapture(std::string* out, std::string* err);
// One line of standard input without its line end; nullopt at the end of input.
std::optional<std::string> StdInLine();
void SetStdInSource(std::function<std::optional<std::string>()> source);

// Functions run once, newest first, when the program ends (by End or by returning from main).
void AtEnd(std::function<void()> fn);
void RunEndFunctions();
// Ends the program with the code; tests replace the final step, for instance by throwing.
[[noreturn]] void End(int code);
void SetEndHandler(std::function<void(int)> handler);

// Thrown by the end handler that tests install.
struct ProgramEnd {
  int Code;
};

// Message boxes, captioned with the application title. An installed handler takes them, else
// the display shows them; without a display the text goes to standard error and the
// environment variable MARNOVEX_BOX_ANSWER answers.
void ShowErrorBox(const std::string& text);
// Yes 1, No 0, Cancel -1; buttons may be relabelled, Cancel keeps its meaning.
int AskYesNoCancel(const std::string& text, const std::string& cancelLabel = "Cancel");
struct TMessageBoxHandler {
  std::function<void(const std::string&)> Error;
  std::function<int(const std::string&)> Question;
};
void SetMessageBoxHandler(std::optional<TMessageBoxHandler> handler);
// The display-backed boxes (platform/message_boxes.h installs them). Error gives false and
// Question nullopt when no display could show the box; the text then goes to standard error.
struct TNativeMessageBoxes {
  std::function<bool(const std::string& text)> Error;
  std::function<std::optional<int>(const std::string& text, const std::string& cancelLabel)> Question;
};
void SetNativeMessageBoxes(std::optional<TNativeMessageBoxes> native);

}  // namespace mx
