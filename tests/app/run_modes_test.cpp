/*
 * Runs the built program in its command-line modes and checks exit code, output and error text,
 * with the dialogue's answers fed in as standard input.
 */
#include <gtest/gtest.h>

#include "program_runner.h"

namespace mx {
namespace {

using test::RunMarnovex;

TEST(RunModes, TypeInspectorAnswersOnStandardInputAndEnds) {
  // " Exit " carries blanks and a capital on purpose: it must still end the dialogue.
  test::TResult r = RunMarnovex("-typeinfo", "TSettings\nNope\n Exit \n");
  EXPECT_EQ(r.Code, 0) << r.Err;
  // rfind from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(r.Out.rfind("Enter Type Name: Methods for TSettings:\n", 0), 0u) << r.Out;
  for (const char* part : {"\tLoadSettings:", "\nFields for TSettings:\n\tDriverName:String\n",
                           "\nType Hierarchy:\n\tTObject\n", "\nDerived Types:\n", "\nMeta Data:\n",
                           "Enter Type Name: No Such Type! (Hint: Enter 'exit' to quit)\nEnter Type Name: "})
    EXPECT_NE(r.Out.find(part), std::string::npos) << part;
  // Closed input ends the dialogue too.
  test::TResult eof = RunMarnovex("-typeinfo");
  EXPECT_EQ(eof.Code, 0);
  EXPECT_EQ(eof.Out, "Enter Type Name: ");
}

TEST(RunModes, MediaAndAudioTypesAreKnownFromTheStart) {
  test::TResult r = RunMarnovex("-typeinfo", "TSoundManager\nTRessourceManager\nTChannel\nexit\n");
  EXPECT_EQ(r.Code, 0) << r.Err;
  for (const char* part : {"Methods for TSoundManager:\n", "\tPlaySoundNumber:", "Fields for TRessourceManager:\n",
                           "\tGetWhiteAnimImage:", "Methods for TChannel:\n"})
    EXPECT_NE(r.Out.find(part), std::string::npos) << part << "\n" << r.Out;
  // An unknown name still ends with code 0, so only the text can show that a type is not
  // registered.
  EXPECT_EQ(r.Out.find("No Such Type"), std::string::npos) << r.Out;
}

TEST(RunModes, ModesNotBuiltYetSayItAndFail) {
  // The empty entry starts the program without any mode switch.
  for (const char* mode : {"-mapedit", "-ted", "-textview", "-lua", ""}) {
    test::TResult r = RunMarnovex(mode);
    EXPECT_NE(r.Code, 0) << mode;
    EXPECT_NE(r.Err.find("is not part of this build yet"), std::string::npos) << mode << ": " << r.Err;
  }
}

}  // namespace
}  // namespace mx
