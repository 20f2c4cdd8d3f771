/*
 * Checks the bridge that lets Lua scripts use C++ objects and C++ call script functions. The
 * fixture publishes a few objects as Lua globals; Eval and Try wrap a piece of Lua in a script,
 * run it and give back text to compare. The tests first cover fields, methods and their error
 * messages, then the lifetime of objects held by scripts, the variables a script sees, and calls
 * and errors crossing between both sides. The Lua state is shared by the scripts of a test and
 * closed after it, so nothing carries over in Lua.
 */
#include "platform/lua_bridge.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "test_types.h"

namespace mx::test {

namespace {

class LuaBridgeTest : public ::testing::Test {
protected:
  // The types are registered before objects of them are published. Thing and Enemy are also held
  // by the fixture, whereas the circle belongs to the Lua state alone.
  void SetUp() override {
    RegisterPlatformTypes();
    RegisterTestTypes();
    Thing->X = 4;
    PublishLuaGlobal("T", Thing);
    PublishLuaGlobal("E", Enemy);
    PublishLuaGlobal("C", New<TTestCircle>());
  }
  // This has to work on a state that is already closed too, since one test ends by closing it. The
  // fixture's own objects are destroyed later and so outlive the state.
  void TearDown() override { CloseLuaState(); }

  static Ref<TLuaObject> Script(const std::string& source, const Ref<TObject>& host = nullptr) {
    return TLuaObject::Create(New<TLuaClass>(source), host);
  }
  // The value of a Lua expression, as text.
  static std::string Eval(const std::string& expr) {
    // The result is what Call makes of the first returned value. Booleans and nil give empty text,
    // so expressions that yield them are wrapped in tostring. An expression that does not compile
    // gives the marker text instead of a crash on null.
    Ref<TLuaObject> s = Script("function f() return " + expr + " end");
    return s ? s->Call("f").Text : "<no script>";
  }
  // "ok", or the error message of the statements.
  static std::string Try(const std::string& code) {
    // The statements run under pcall inside a function that is called on the spot, which makes
    // them an expression for Eval. The error is caught in Lua, so nothing is printed and the
    // message can be compared.
    return Eval("(function() local ok, e = pcall(function() " + code + " end) return ok and 'ok' or e end)()");
  }

  Ref<TTestThing> Thing = New<TTestThing>();
  Ref<TTestEnemy> Enemy = New<TTestEnemy>();
};

TEST_F(LuaBridgeTest, ReadsFieldsOfEveryKindByName) {
  Thing->Target = Enemy;
  EXPECT_EQ(Eval("T.Flag .. ' ' .. T.Count .. ' ' .. T.X .. ' ' .. T.Big"), "1 2 4 4");
  EXPECT_EQ(Eval("T.PosX .. ' ' .. T.Buffer .. ' ' .. T.PicFile"), "0.5 0.25 slug");
  EXPECT_EQ(Eval("T.Target == E and rawequal(T.Target, E)"), "");  // a boolean gives no text
  EXPECT_EQ(Eval("tostring(T.Target == E and rawequal(T.Target, E))"), "true");
  EXPECT_EQ(Eval("tostring(T.Owner) .. ' ' .. tostring(T.Frames)"), "nil nil");
  EXPECT_EQ(Eval("E.X .. ' ' .. E.Health"), "31 5");  // the newer of two fields named X
  EXPECT_EQ(Eval("tostring(T.x)"), "nil");  // names match their case
}

TEST_F(LuaBridgeTest, WritesFieldsConvertedToTheirKinds) {
  struct Case {
    const char* Code;
    const char* Field;
    const char* Stored;
  } cases[] = {
      {"T.Flag = 300", "Flag", "44"},          {"T.Count = -1", "Count", "65535"},
      {"T.X = -2.7", "X", "-2"},               {"T.X = '$10'", "X", "16"},
      {"T.X = true", "X", "1"},                {"T.X = nil", "X", "0"},
      {"T.X = 0/0", "X", "0"},                 {"T.Big = 2^40", "Big", "1099511627776"},
      {"T.PosX = '1.25'", "PosX", "1.25000000"}, {"T.PicFile = 12", "PicFile", "12"},
      {"T.PicFile = 0.5", "PicFile", "0.5"},   {"T.PicFile = nil", "PicFile", ""},
  };
  // Numbers are cut to the width of the field: 300 - 256 = 44 in a byte, and -1 becomes 65535 in
  // 16 bits. Fractions are dropped towards zero, a leading $ means hexadecimal, and both nil and
  // not-a-number store 0.
  for (const Case& c : cases) {
    EXPECT_EQ(Try(c.Code), "ok") << c.Code;
    // The value is read in C++ and not through Lua, so a mistake in writing cannot be hidden by a
    // matching one in reading.
    EXPECT_EQ(TTestThing::StaticType().FindField(c.Field)->GetText(*Thing), c.Stored) << c.Code;
  }
  // A field of a base type takes an object of a derived type, and nil empties it.
  EXPECT_EQ(Try("T.Target = E"), "ok");
  EXPECT_EQ(Thing->Target.Get(), Enemy.Get());
  EXPECT_EQ(Try("T.Target = nil"), "ok");
  EXPECT_FALSE(Thing->Target);
}

TEST_F(LuaBridgeTest, RefusesWritesThatDoNotFit) {
  struct Case {
    const char* Code;
    const char* Message;
  } cases[] = {
      {"T.Target = C", "cannot set field 'Target' of TTestThing (TTestThing) to TTestCircle"},
      {"T.Target = 1", "cannot set field 'Target' of TTestThing (TTestThing) to number"},
      {"T.X = {}", "cannot set field 'X' of TTestThing (Int) to table"},
      {"T.Frames = 1", "cannot set field 'Frames' of TTestThing (Int[]) to number"},
      {"T.Nothing = 1", "TTestThing has no field 'Nothing'"},
      {"T.Speak = 1", "TTestThing has no field 'Speak'"},
  };
  // The message is searched for within the text because Lua puts the place of the error in front.
  // A method name is no field, so assigning to Speak is refused like an unknown name.
  for (const Case& c : cases) EXPECT_NE(Try(c.Code).find(c.Message), std::string::npos) << Try(c.Code);
}

TEST_F(LuaBridgeTest, CallsMethodsWithConvertedArguments) {
  EXPECT_EQ(Eval("T:Speak(3) .. ' ' .. E:Speak(3)"), "3 30");  // virtual dispatch
  // A missing argument counts as 0, and numbers in text are converted as in field writes.
  EXPECT_EQ(Eval("T:Speak('$10') .. ' ' .. T:Speak() .. ' ' .. T:Speak(-2.9)"), "16 0 -2");
  EXPECT_EQ(Eval("T:Greet('Zolt', 2.5)"), "Zolt/2.500000");
  EXPECT_EQ(Eval("T:Greet(12, '1')"), "12/1.000000");
  EXPECT_EQ(Eval("T:Wide(255, 65537, 1, 1.9)"), "2");
  // The truth value comes back as the number 0, which Lua itself treats as true, so scripts have
  // to compare it. A nil is accepted where an object is expected.
  EXPECT_EQ(Eval("type(E:IsNear(T)) .. E:IsNear(T) .. E:IsNear(nil)"), "number00");
  EXPECT_EQ(Try("T:Hit(E)"), "ok");
  EXPECT_EQ(Thing->Target.Get(), Enemy.Get());
  EXPECT_EQ(Eval("tostring(T:GetTarget() == E) .. ' ' .. tostring(E:GetTarget())"), "true nil");
}

TEST_F(LuaBridgeTest, BadCallsAreScriptErrorsNotCrashes) {
  struct Case {
    const char* Code;
    const char* Message;
  } cases[] = {
      {"T:Hit(C)", "bad argument #1 to 'Hit' (TTestThing expected, got TTestCircle)"},
      {"T:Hit({})", "bad argument #1 to 'Hit' (TTestThing expected, got table)"},
      {"T:Speak(E)", "bad argument #1 to 'Speak' (Int expected, got TTestEnemy)"},
      {"T:Speak(io.stdout)", "bad argument #1 to 'Speak' (Int expected, got userdata)"},
      {"T.Speak(C, 1)", "calling 'Speak' on bad self (TTestThing expected, got TTestCircle)"},
      {"E.Die(T)", "calling 'Die' on bad self (TTestEnemy expected, got TTestThing)"},
      {"T.Speak()", "calling 'Speak' on bad self (TTestThing expected, got no value)"},
      {"E:Die()", "no map for the dying enemy"},
      {"T:speak(1)", "attempt to call method 'speak' (a nil value)"},
      {"Nobody:Speak(1)", "attempt to index global 'Nobody' (a nil value)"},
  };
  // Calling with a dot instead of a colon lets a script pass whatever it likes as self, so self is
  // checked like an argument. A base object is not enough for a method of the derived type, as
  // E.Die(T) shows. Errors from inside a C++ method reach the script the same way.
  for (const Case& c : cases) EXPECT_NE(Try(c.Code).find(c.Message), std::string::npos) << Try(c.Code);
}

TEST_F(LuaBridgeTest, OneObjectIsOneBoxAndItsMetatableIsHidden) {
  PublishLuaGlobal("T2", Thing);
  // Publishing the object again must give the same Lua value and not a second wrapper; otherwise
  // it could not be found as a table key, as the next check needs.
  EXPECT_EQ(Eval("tostring(rawequal(T, T2))"), "true");
  EXPECT_EQ(Eval("(function() local t = {[T] = 'x'} return t[T2] end)()"), "x");
  // With the metatable out of reach, a script cannot alter how objects behave.
  EXPECT_EQ(Eval("tostring(getmetatable(T))"), "false");
  EXPECT_EQ(Eval("tostring(T):sub(1, 12)"), "TTestThing: ");
}

TEST_F(LuaBridgeTest, AScriptKeepsAnObjectItHoldsAliveUntilItDropsIt) {
  Ref<TLuaObject> s = Script("function keep(o) kept = o end function use() return kept.X + kept:Speak(1) end "
                             "function drop() kept = nil end");
  WeakRef<TTestThing> watch;
  {
    Ref<TTestThing> owned = New<TTestEnemy>();
    watch = WeakRef<TTestThing>(owned);
    s->Call("keep", {owned});
  }  // the owner drops it
  // A collection is forced because a Lua value gives up its object when it is collected, not when
  // the variable is cleared. Here the script still holds it, so it has to survive.
  CollectLuaGarbage();
  ASSERT_TRUE(watch);
  // The object is an enemy: its X is 31 and Speak(1) gives 10, together 41.
  EXPECT_EQ(s->Call("use").Text, "41");
  s->Call("drop");
  CollectLuaGarbage();
  EXPECT_FALSE(watch);

  // A global keeps its object until it is replaced, and closing the state releases the rest.
  PublishLuaGlobal("T", nullptr);
  Thing = nullptr;
  Ref<TTestThing> last = New<TTestThing>();
  watch = WeakRef<TTestThing>(last);
  PublishLuaGlobal("Last", last);
  last = nullptr;
  CollectLuaGarbage();
  EXPECT_TRUE(watch);
  // The global is the last holder, so the object can go away only if closing the state releases
  // it.
  CloseLuaState();
  EXPECT_FALSE(watch);
}

TEST_F(LuaBridgeTest, ReleasedScriptObjectsAndClosedStatesAreHarmless) {
  Ref<TLuaObject> s = Script("function f() return 1 end");
  EXPECT_EQ(s->Call("f").Text, "1");
  s->Free();
  // Calling into a freed script counts as success with empty text, just as calling a function that
  // does not exist.
  TLuaResult r = s->Call("f");
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Text, "");

  Ref<TLuaObject> old = Script("function f() return 1 end");
  CloseLuaState();
  EXPECT_EQ(old->Call("f").Text, "");
  old = nullptr;  // its environment belonged to the closed state
  // The next script after a close gets a fresh state without further preparation.
  EXPECT_EQ(Eval("2"), "2");
}

TEST_F(LuaBridgeTest, ACompileErrorIsPrintedAndGivesNoObject) {
  TCapture capture;
  EXPECT_EQ(Script("x = = 1"), nullptr);
  // A script without a name is shown by its own source text. In the second case the leading @
  // tells Lua that the name is a file, and it is printed without that sign.
  EXPECT_EQ(capture.Out, "Error loading script :\n[string \"x = = 1\"]:1: unexpected symbol near '='\n");

  capture.Out.clear();
  EXPECT_EQ(TLuaObject::Create(New<TLuaClass>("function (", "@Scripts/bad.lua"), nullptr), nullptr);
  EXPECT_EQ(capture.Out, "Error loading script :\nScripts/bad.lua:1: '<name>' expected near '('\n");
}

TEST_F(LuaBridgeTest, TopLevelCodeRunsOncePerObjectAndItsErrorsArePrinted) {
  Ref<TLuaClass> cls = New<TLuaClass>("runs = (runs or 0) + 1 Runs = (Runs or 0) + 1 "
                                      "function count() n = (n or 0) + 1 return n end");
  Ref<TLuaObject> a = TLuaObject::Create(cls, nullptr);
  Ref<TLuaObject> b = TLuaObject::Create(cls, nullptr);
  ASSERT_TRUE(a && b);
  // Both objects come from one class, yet the source runs again for each with separate variables:
  // two calls bring a to 2 while b still starts at 1.
  EXPECT_EQ(a->Call("count").Text, "1");
  EXPECT_EQ(a->Call("count").Text, "2");
  EXPECT_EQ(b->Call("count").Text, "1");  // each object has its own variables

  TCapture capture;
  EXPECT_EQ(Script("error('broken at start')"), nullptr);
  // An error while the top level runs gives no object either, but is printed under another heading
  // than a compile error.
  EXPECT_EQ(capture.Out, "ERROR\n[string \"error('broken at start')\"]:1: broken at start\n");
}

TEST_F(LuaBridgeTest, TheEnvironmentHasSelfSuperTheHostThenTheGlobals) {
  Ref<TTestThing> host = New<TTestEnemy>();
  // The enemy has two fields named X. The older one is set to 7 so that a lookup picking the wrong
  // one would show up in the result.
  host->TTestThing::X = 7;
  Ref<TLuaObject> s = Script(
      "mine = 1 "
      "function probe() return tostring(self.mine) .. tostring(rawequal(super, Host)) .. super.Health .. ' ' .. "
      "X .. Health .. ' ' .. Speak(2) .. self:Speak(3) .. ' ' .. math.floor(2.5) .. tostring(Unknown) end "
      "function shadow() Health = 'own' return Health .. super.Health end",
      host);
  PublishLuaGlobal("Host", host);
  // The parts are self.mine, the identity of super, and Health 5; then X 31 with Health 5; then
  // Speak(2) and self:Speak(3) as 20 and 30; then a library function and an unknown name. Host is
  // published after the script was created, which works since globals are looked up when used.
  EXPECT_EQ(s->Call("probe").Text, "1true5 315 2030 2nil");
  // Assigning to a host's name makes a variable of the script, which then hides the field; the
  // host keeps its 5, still reached through super.
  EXPECT_EQ(s->Call("shadow").Text, "own5");

  // Without a host, super is a plain TObject and not nil. The text is cut after eight characters
  // because the rest differs from run to run.
  Ref<TLuaObject> alone = Script("function probe() return tostring(super):sub(1, 8) .. tostring(X) end");
  EXPECT_EQ(alone->Call("probe").Text, "TObject:nil");
}

TEST_F(LuaBridgeTest, CallByNameFindsOnlyTheScriptsOwnFunctions) {
  Thing->Target = Enemy;
  Ref<TLuaObject> s = Script("function own() return 'own' end", Thing);
  EXPECT_EQ(s->Call("own").Text, "own");
  // Were the host's method called here, Target would change or an error would follow. A missing
  // function is no failure, so the caller can try optional ones without asking first.
  TLuaResult r = s->Call("Hit");  // a host method, not the script's
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Text, "");
  EXPECT_EQ(Thing->Target.Get(), Enemy.Get());
  EXPECT_EQ(s->Call("nothing").Text, "");
}

TEST_F(LuaBridgeTest, CallPassesArgumentsAndReturnsTheFirstResultAsText) {
  Ref<TLuaObject> s = Script(
      "function args(n, t, a, o, z, nested) return n .. t .. a[0] .. a[2] .. tostring(a[3]) .. o.X .. "
      "tostring(z) .. nested[1][0] end "
      "function one() return 1 end function half() return 1.5 end function none() end "
      "function yes() return true end function two() return nil, 'b' end");
  // Arrays arrive counted from 0, unlike Lua's own, so a[3] is past the end of three elements. An
  // empty TLuaValue becomes nil, and nested[1][0] is the 7 of the second inner array.
  EXPECT_EQ(s->Call("args", {2.5, "t", std::vector<std::string>{"a0", "a1", "a2"}, Thing, TLuaValue(),
                             std::vector<TLuaValue>{std::vector<int>{1}, std::vector<int>{7, 8}}})
                .Text,
            "2.5ta0a2nil4nil7");
  EXPECT_EQ(s->Call("one").Text, "1");
  EXPECT_EQ(s->Call("half").Text, "1.5");
  EXPECT_EQ(s->Call("none").Text, "");
  EXPECT_EQ(s->Call("yes").Text, "");
  // The first result is nil, and the second is not used in its place.
  EXPECT_EQ(s->Call("two").Text, "");
}

TEST_F(LuaBridgeTest, ARuntimeErrorIsPrintedAndReportedAsFailure) {
  Ref<TLuaObject> s = Script("function boom()\n  error('boom')\nend function table() error({}) end");
  TCapture capture;
  TLuaResult r = s->Call("boom");
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Text, "");
  // Lua shortens a source of several lines to its first in the message, while the line number
  // still points to the failing one.
  EXPECT_EQ(capture.Out, "ERROR\n[string \"function boom()...\"]:2: boom\n");
  capture.Out.clear();
  EXPECT_FALSE(s->Call("table").Ok);
  EXPECT_EQ(capture.Out, "ERROR\n(error object is a table value)\n");
}

TEST_F(LuaBridgeTest, ScriptsAndCxxCallEachOtherAcrossErrors) {
  // script -> C++ method -> script function that fails -> back in the first script
  Ref<TTestScripted> actor = New<TTestScripted>();
  actor->Script = Script("function update() return 'u' end function die() error('dead') end", actor);
  PublishLuaGlobal("A", actor);
  TCapture capture;
  // The inner failure is caught and printed by the C++ side, which hands plain text to the outer
  // script; that one goes on and makes its third call.
  EXPECT_EQ(Eval("A:RunScript('update') .. ' ' .. A:RunScript('die') .. ' ' .. A:RunScript('none')"),
            "ok:u failed: ok:");
  EXPECT_NE(capture.Out.find("ERROR\n"), std::string::npos);
  actor->Script->Free();  // breaks the cycle actor -> script -> actor
}

TEST_F(LuaBridgeTest, ScriptsCannotStartProgramsOrLoadNativeCode) {
  EXPECT_EQ(Eval("tostring(os.execute) .. tostring(io.popen) .. tostring(package.loadlib)"), "nilnilnil");
  // Lua 5.1 has four loaders, of which the last two look for native libraries. The two that stay
  // take preloaded modules and Lua files, so require still works.
  EXPECT_EQ(Eval("#package.loaders .. type(package.loaders[1]) .. type(package.loaders[2])"), "2functionfunction");
  EXPECT_EQ(Eval("type(os.time) .. type(io.open) .. type(string.format) .. type(require)"),
            "functionfunctionfunctionfunction");
}

TEST_F(LuaBridgeTest, PrintGoesToTheProgramsStandardOutput) {
  TCapture capture;
  Eval("print('a', 1, nil, T.PicFile)");
  // Values are parted by tabs and nil is written out, as print does in plain Lua.
  EXPECT_EQ(capture.Out, "a\t1\tnil\tslug\n");
}

}  // namespace
}  // namespace mx::test
