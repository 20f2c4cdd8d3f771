/*
 * Runs small Lua scripts through the script bridge and compares the text, console output and log
 * lines that come back. The fixture registers the types and starts the bridge for each test, and
 * the tests write their scripts into a data folder where the bridge finds them by bare name.
 * Expressions go through Eval, which wraps them in a function and returns its result as text;
 * statements go through Try, which turns a raised error into its message. The service objects are
 * globals of the program, so a test that replaces one puts the old object back at its end.
 */
#include "world/script_bridge.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/core_types.h"
#include "core/input_handler.h"
#include "core/memory_stream.h"
#include "media/media_types.h"
#include "media/renderer.h"
#include "media/resource_manager.h"
#include "media/sound_manager.h"
#include "platform/events.h"
#include "platform/input.h"
#include "world/game_state.h"
#include "world/world_types.h"
#include "world_test_support.h"

namespace mx::test {
namespace {

class ScriptBridgeTest : public ::testing::Test {
protected:
  // The order runs from types to bridge to globals: the globals publish objects whose methods
  // scripts reach through the registered types.
  void SetUp() override {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterMediaTypes();
    RegisterWorldTypes();
    InitScriptBridge();
    RegisterScriptGlobals();
  }
  void TearDown() override {
    // Closing the state discards the globals that scripts have set, so nothing a script defined in
    // one test is visible in the next.
    CloseLuaState();
    Norix = nullptr;
  }
  // The result of a one-line function run through the bridge.
  std::string Eval(const std::string& expr) {
    data.Write("Scripts/eval.lua", "function f() return " + expr + " end\n");
    return RunScriptFunction("eval", "f");
  }
  // "ok", or the message of the error the statements raise.
  std::string Try(const std::string& code) {
    // pcall keeps the error inside the script, so Eval receives an ordinary string in both cases.
    // The statements are wrapped in a function that is called at once because Eval accepts only an
    // expression.
    return Eval("(function() local ok, e = pcall(function() " + code + " end) return ok and 'ok' or e end)()");
  }

  TDataFolder data;
  TLogCapture log;
  TCapture out;
};

TEST_F(ScriptBridgeTest, FindsScriptsUnderScriptsAndJoinsTheirLines) {
  EXPECT_EQ(GetScriptPath("intro"), "Scripts/intro.lua");
  data.Write("Scripts/intro.lua", "a = 1\r\nb = 2\r\n\r\nc = 3");
  EXPECT_TRUE(ScriptExists("intro"));
  EXPECT_TRUE(ScriptExists("INTRO"));  // data folders are searched without regard to case
  EXPECT_FALSE(ScriptExists("outro"));
  // Each \r\n becomes \n, the blank line survives and the last line gains the ending it lacked, so
  // line numbers in Lua errors still match the file.
  EXPECT_EQ(LoadScriptClass("intro")->Source(), "a = 1\nb = 2\n\nc = 3\n");
  // A name without a file gives an object with empty source, not null.
  EXPECT_EQ(LoadScriptClass("outro")->Source(), "");
  EXPECT_EQ(log.Lines(), "");
}

// A name taken from a level or a queued command must not reach files beside the game's data.
TEST_F(ScriptBridgeTest, ANameThatLeavesTheDataFolderIsNoScript) {
  TTempDir outer;
  WriteFileBytes(outer / "secret.lua", "function f() return 'leaked' end\n");
  WriteFileBytes(outer / "data/Scripts/inside.lua", "function f() return 'inside' end\n");
  ResetPathManager();
  PathManager.AddPath(outer / "data");
  // The path manager does find this file: data/Scripts/../../secret.lua leads to secret.lua beside
  // data. The refusals below therefore come from the bridge, not from a file that is absent.
  ASSERT_TRUE(PathManager.DataFileExists("Scripts/../../secret.lua"));
  // The second name uses backslashes and the third climbs out only after entering a subfolder, so
  // looking for a leading ../ would not be enough.
  for (const char* name : {"../../secret", "..\\..\\secret", "sub/../../../secret"}) {
    EXPECT_FALSE(ScriptExists(name)) << name;
    EXPECT_EQ(RunScriptFunction(name, "f"), "") << name;
  }
  EXPECT_EQ(RunScriptFunction("inside", "f"), "inside");
  // This path leads back to the very script that just ran, yet it is refused although it stays
  // inside the data folder.
  EXPECT_EQ(RunScriptFunction("../Scripts/inside", "f"), "");
}

TEST_F(ScriptBridgeTest, RunScriptFunctionGivesTheResultAsText) {
  data.Write("Scripts/hooks.lua",
             "function One() return 1 end\n"
             "function Half() return 0.5 end\n"
             "function Word() return 'done' end\n"
             "function Nothing() end\n"
             "function Flag() return true end\n"
             "function Table() return {1} end\n"
             "function Fails() error('gone wrong') end\n");
  // Numbers and strings come back as text. No result, a boolean, a table, an absent function and
  // an error all give the empty string, so a caller cannot tell these apart by the result.
  const struct {
    const char* Function;
    const char* Text;
  } cases[] = {{"One", "1"},       {"Half", "0.5"}, {"Word", "done"}, {"Nothing", ""},
               {"Flag", ""},       {"Table", ""},   {"Missing", ""},  {"Fails", ""}};
  for (const auto& c : cases) EXPECT_EQ(RunScriptFunction("hooks", c.Function), c.Text) << c.Function;
  // This is the output of all eight calls together: Missing prints nothing, and the single ERROR
  // block comes from Fails.
  EXPECT_EQ(out.Out, "ERROR\nScripts/hooks.lua:7: gone wrong\n");
  EXPECT_EQ(log.Lines(), "");  // the object was made; only the call failed
}

TEST_F(ScriptBridgeTest, AMissingScriptGivesNothingAndLogsNothing) {
  EXPECT_EQ(RunScriptFunction("absent", "main"), "");
  const Ref<TLuaObject> obj = CreateScriptObject("absent", nullptr);
  ASSERT_NE(obj, nullptr);  // a working object without functions
  const TLuaResult r = obj->Call("main");
  // Calling a function that the script does not define counts as success, so scripts may leave out
  // hooks.
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Text, "");
  EXPECT_EQ(log.Lines(), "");
  EXPECT_EQ(out.Out, "");
}

TEST_F(ScriptBridgeTest, AScriptThatCannotStartIsPrintedAndLoggedByName) {
  // The first source does not compile; the second compiles but fails while its top level runs. The
  // printed heading differs between them, the logged line does not.
  const struct {
    const char* Source;
    const char* Printed;
  } cases[] = {
      {"x = 1\nfunction main( return 1 end\n",
       "Error loading script :\nScripts/broken.lua:2: <name> or '...' expected near 'return'\n"},
      {"x = nil + 1\nfunction main() return 1 end\n",
       "ERROR\nScripts/broken.lua:1: attempt to perform arithmetic on a nil value\n"},
  };
  // The log is not cleared between the cases, so the expected text grows to two lines and then to
  // four.
  std::string logged;
  for (const auto& c : cases) {
    out.Out.clear();
    data.Write("Scripts/broken.lua", c.Source);
    EXPECT_EQ(RunScriptFunction("broken", "main"), "");
    EXPECT_EQ(CreateScriptObject("broken", nullptr), nullptr);
    // The text appears twice because both calls above start the script from the beginning and
    // fail.
    EXPECT_EQ(out.Out, std::string(c.Printed) + c.Printed);
    for (int i = 0; i < 2; ++i) logged += "ERROR :: cannot run lua script \"broken\" (see console output)\n";
    EXPECT_EQ(log.Lines(), logged);
  }
}

TEST_F(ScriptBridgeTest, AScriptObjectRunsItsTopLevelOncePerObjectOnItsHost) {
  data.Write("Scripts/counter.lua",
             "super.Score = super.Score + 1\n"
             "function Get() return Score .. ' ' .. self.Own end\n"
             "Own = 'mine'\n");
  const Ref<TGameState> host = New<TGameState>();
  const Ref<TLuaObject> first = CreateScriptObject("counter", host);
  const Ref<TLuaObject> second = CreateScriptObject("counter", host);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each creation ran the top level once on the shared host, taking Score from 0 to 1 to 2.
  EXPECT_EQ(host->Score, 2);
  host->Score = 40;
  // Score is looked up on the host at the time of the call, so the 40 set from C++ shows. Own was
  // assigned by the script itself and is reached through self.
  EXPECT_EQ(first->Call("Get").Text, "40 mine");
  first->Free();
  second->Free();
}

TEST_F(ScriptBridgeTest, RunScriptStreamReadsAFileOrAnOpenStream) {
  TTempDir dir;
  WriteFileBytes(dir / "runner.lua", "function main()\r\n  return Norix:Concat('from ', 'file')\r\nend");
  EXPECT_EQ(RunScriptStream(dir / "runner.lua", "main"), "from file");
  EXPECT_EQ(RunScriptStream(dir / "runner.lua", "other"), "");

  const std::string source = "function main() return 7 * 6 end\n";
  const Ref<TMemoryStream> stream = CreateMemoryStream(static_cast<int64_t>(source.size()));
  stream->Write(source.data(), static_cast<int64_t>(source.size()));
  // Writing leaves the position at the end; without the rewind the reader would find no source.
  stream->Seek(0);
  EXPECT_EQ(RunScriptStream(stream, "main"), "42");

  // An absent file is silent, while one that does not compile is logged, here without a script
  // name.
  EXPECT_EQ(RunScriptStream(dir / "none.lua", "main"), "");
  EXPECT_EQ(log.Lines(), "");
  WriteFileBytes(dir / "bad.lua", "function main(\n");
  EXPECT_EQ(RunScriptStream(dir / "bad.lua", "main"), "");
  EXPECT_EQ(log.Lines(), "ERROR :: cannot run lua script (see console output)\n");
}

TEST_F(ScriptBridgeTest, NorixAnswersScripts) {
  // StrToInt skips leading spaces, takes a sign and reads $ as hexadecimal and % as binary: '
  // -$1F' is -(16 + 15) = -31 and '%101' is 4 + 1 = 5. It stops at the first character that does
  // not fit and gives 0 if no digit came before it.
  const struct {
    const char* Expr;
    const char* Text;
  } cases[] = {
      {"Norix:IsNull(nil)", "1"},
      {"Norix:IsNull(Config)", "0"},
      {"Norix:IsNull(Renderer)", "1"},  // not made in this test
      {"Norix:GetTypeName(nil)", ""},
      {"Norix:GetTypeName(Config)", "TGlobalConsts"},
      {"Norix:GetTypeName(Norix)", "TNorixWrapper"},
      {"Norix:Concat('ab', 'cd')", "abcd"},
      {"Norix:Concat('', 12)", "12"},
      {"Norix:StrToInt(' -$1F')", "-31"},
      {"Norix:StrToInt('%101')", "5"},
      {"Norix:StrToInt('12 apples')", "12"},
      {"Norix:StrToInt('none')", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.Expr), c.Text) << c.Expr;

  // The type inspector lists the methods in their slot order.
  std::vector<std::string> methods;
  for (const TMethod* m : TNorixWrapper::StaticType().Methods()) methods.push_back(m->Name() + ":" + m->Result().TypeName());
  EXPECT_EQ(methods, (std::vector<std::string>{"GotInput:Int", "IsNull:Int", "Concat:String", "StrToInt:Int",
                                               "GetTypeName:String"}));
}

// Scripts ship with game data: a bad call is their error, never the program's crash.
TEST_F(ScriptBridgeTest, NullAndWrongObjectsAreScriptErrors) {
  EXPECT_EQ(Try("Renderer:Cls()"), "Scripts/eval.lua:1: attempt to index global 'Renderer' (a nil value)");
  EXPECT_EQ(Try("Norix:IsNull(5)"), "bad argument #1 to 'IsNull' (TObject expected, got number)");
  // A dot in place of the colon passes no receiver, so the first argument is checked as self: nil
  // here, Config in the next case.
  EXPECT_EQ(Try("Norix.GetTypeName(nil)"),
            "calling 'GetTypeName' on bad self (TNorixWrapper expected, got nil)");
  EXPECT_EQ(Try("Norix.GetTypeName(Config, nil)"),
            "calling 'GetTypeName' on bad self (TNorixWrapper expected, got TGlobalConsts)");
  const Ref<TInputHandler> saved = InputHandler;
  InputHandler = nullptr;
  EXPECT_EQ(Try("Norix:GotInput()"), "GotInput: the input handler has not been started");
  InputHandler = saved;
}

TEST_F(ScriptBridgeTest, GotInputTakesAnyKeyHit) {
  InitInput();
  // Drops hits left over from earlier tests, which would turn the first expected 0 into 1.
  FlushKeys();
  const Ref<TInputHandler> saved = InputHandler;
  InputHandler = New<TInputHandler>();
  EXPECT_EQ(Eval("Norix:GotInput()"), "0");
  // The key is released again before the script asks, so the answer must come from the recorded
  // hit and not from the key being down.
  for (const bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    DispatchEvent(e);
  }
  // The first call uses up the hit and gives 1, the second gives 0, and Lua joins them to 10.
  EXPECT_EQ(Eval("Norix:GotInput() .. Norix:GotInput()"), "10");
  InputHandler = saved;
}

TEST_F(ScriptBridgeTest, RegisterScriptGlobalsPublishesTheServices) {
  const Ref<TSoundManager> sound = SoundMan;
  const Ref<TRenderer> renderer = Renderer;
  const Ref<TRessourceManager> res = ResMan;
  SoundMan = New<TSoundManager>();
  Renderer = New<TRenderer>();
  ResMan = New<TRessourceManager>();
  // SetUp published the globals before these three objects existed, so they have to be published
  // again.
  RegisterScriptGlobals();
  EXPECT_EQ(Eval("Norix:GetTypeName(SoundMan) .. ' ' .. Norix:GetTypeName(Renderer) .. ' ' .. "
                 "Norix:GetTypeName(ResMan) .. ' ' .. Norix:GetTypeName(Config) .. ' ' .. "
                 "Norix:GetTypeName(Norix)"),
            "TSoundManager TRenderer TRessourceManager TGlobalConsts TNorixWrapper");
  // Changed after registration: scripts see the new title because Config refers to the live
  // object.
  GlobalConsts->GAMETITLE = "Zolt's Quest";
  EXPECT_EQ(Eval("Config.GAMETITLE"), "Zolt's Quest");
  SoundMan = sound;
  Renderer = renderer;
  ResMan = res;
}

}  // namespace
}  // namespace mx::test
