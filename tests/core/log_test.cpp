/*
 * Compares the log file byte for byte with what OpenLog, LogText, LogLine and CloseLog should
 * write. The log is global state: a file name is set first, OpenLog writes the header, and
 * CloseLog adds the footer. The fixture fixes the clock and points the log into a temporary
 * folder.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/system.h"
#include "support/test_support.h"

namespace mx {
namespace {

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    clock.Clock.Time.tm_mday = 21;
    // Months count from 0 and years from 1900, so 11 and 126 give December 2026.
    clock.Clock.Time.tm_mon = 11;
    clock.Clock.Time.tm_year = 126;
    clock.Clock.Time.tm_hour = 22;
    clock.Clock.Time.tm_min = 5;
    clock.Clock.Time.tm_sec = 9;
    SetLogFileName(dir / "log.txt");
  }
  void TearDown() override {
    // The log must be closed before its name changes and its folder is removed.
    CloseLog();
    SetLogFileName("log.txt");
  }
  test::TTempDir dir;
  test::TClockScope clock;
};

TEST_F(LogTest, HeaderBodyAndFooterToTheByte) {
  SetAppTitle("Nineteen characters");
  OpenLog(true);
  // LogText adds no line end, so three calls build the one line "abc".
  LogText("a");
  LogText("b");
  LogLine("c");
  LogLine("");
  CloseLog();
  std::string title = "Nineteen characters - MARNOVEX Version 0.49.3";
  ASSERT_EQ(title.size(), 45u);
  EXPECT_EQ(test::ReadFileBytes(dir / "log.txt"),
            title + "\r\n" + std::string(45, '=') +
                "\r\n\r\nDate: 21 Dec 2026 - 22:05:09\r\n\r\nabc\r\n\r\n\r\nLog closed: 21 Dec 2026 - 22:05:09\r\n");
}

TEST_F(LogTest, SecondOpenRecreatesTheFileAndTheFooterComesOnce) {
  SetAppTitle("");
  OpenLog(false);
  LogLine("first");
  // An empty title has an empty underline.
  EXPECT_EQ(test::ReadFileBytes(dir / "log.txt"), "\r\n\r\n\r\nDate: 21 Dec 2026 - 22:05:09\r\n\r\nfirst\r\n");
  SetAppTitle("Second");
  OpenLog(false);
  RunEndFunctions();  // what a normal exit runs
  CloseLog();
  std::string log = test::ReadFileBytes(dir / "log.txt");
  EXPECT_EQ(log.find("first"), std::string::npos);
  EXPECT_TRUE(std::regex_search(log, std::regex("^Second\r\n======\r\n\r\nDate: \\d\\d [A-Z][a-z]{2} \\d{4} - \\d\\d:\\d\\d:\\d\\d\r\n")));
  size_t first = log.find("Log closed: ");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("Log closed: ", first + 1), std::string::npos);
}

TEST_F(LogTest, DisabledLogLeavesAnOldFileUntouched) {
  test::WriteFileBytes(dir / "log.txt", "old bytes");
  // Disabling lasts for the whole program, so it happens in a child process of its own.
  EXPECT_EXIT(
      {
        DisableLog();
        OpenLog(true);
        LogLine("lost");
        std::exit(LogIsOpen() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(LogEnabled());
  EXPECT_EQ(test::ReadFileBytes(dir / "log.txt"), "old bytes");
}

}  // namespace
}  // namespace mx
