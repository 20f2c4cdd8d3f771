// A registered method called from Lua through the bridge, and a field read, against a plain
// lua_CFunction in the same run. Prints the ratios of the medians at the end (target: at most 3).
// The bound call takes the method once (local add = o.Add) and shows the call without the lookup.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "platform/lua_internal.h"

namespace mx {

// Measures what the Lua bridge adds to a method call and a field read. The target object is
// published as a Lua global, and each benchmark runs one script function that loops over either
// the bridge or a plain C function doing the same work. The reporter keeps the median time of each
// benchmark, and main divides the paired medians. The shared script object lives in Loops and must
// be released before the Lua state is closed.
class TBenchTarget : public TObject {
  MX_TYPE(TBenchTarget, TObject)
public:
  int32_t Value = 7;
  int32_t Add(int32_t a, int32_t b) { return a + b; }
};

const TTypeId& TBenchTarget::StaticType() {
  // The static reference makes the registration happen once. Value and Add become reachable from
  // scripts under these names.
  static const TTypeId& type = DefineType<TBenchTarget>().MX_FIELD(Value).MX_METHOD(Add);
  return type;
}

namespace {

// Many calls per entry into Lua make the cost of entering it small beside the calls being
// measured.
constexpr int kLoop = 10000;

// Adds its last two arguments, so it also stands in for a call that passes self first.
int PlainAdd(lua_State* L) {
  lua_pushnumber(L, lua_tonumber(L, -2) + lua_tonumber(L, -1));
  return 1;
}

int PlainValue(lua_State* L) {
  // The same number as the target's Value, so both read loops return the same result.
  lua_pushnumber(L, 7);
  return 1;
}

Ref<TLuaObject>& Loops() {
  // Built on first use and returned by reference, so main can clear this very variable. The script
  // functions copy globals into locals before looping, which keeps global lookups out of the
  // timing. Only method_call looks up Add on each pass.
  static Ref<TLuaObject> loops = [] {
    lua_register(LuaState(), "PlainAdd", PlainAdd);
    lua_register(LuaState(), "PlainValue", PlainValue);
    PublishLuaGlobal("Target", New<TBenchTarget>());
    return TLuaObject::Create(New<TLuaClass>(R"(
      function plain_call(n) local f, s = PlainAdd, 0 for i = 1, n do s = f(i, 2) end return s end
      function method_call(n) local o, s = Target, 0 for i = 1, n do s = o:Add(i, 2) end return s end
      function plain_read(n) local f, s = PlainValue, 0 for i = 1, n do s = f() end return s end
      function bound_call(n) local o, add, s = Target, Target.Add, 0 for i = 1, n do s = add(o, i, 2) end return s end
      function plain_self(n) local o, f, s = Target, PlainAdd, 0 for i = 1, n do s = f(o, i, 2) end return s end
      function field_read(n) local o, s = Target, 0 for i = 1, n do s = o.Value end return s end
    )"), nullptr);
  }();
  return loops;
}

void RunLoop(benchmark::State& state, const char* name) {
  Ref<TLuaObject>& loops = Loops();
  for (auto _ : state) benchmark::DoNotOptimize(loops->Call(name, {kLoop}).Text);
  // Counts single calls, not loops, so the report's items per second are calls per second.
  state.SetItemsProcessed(state.iterations() * kLoop);
}

void BM_PlainCall(benchmark::State& s) { RunLoop(s, "plain_call"); }
void BM_MethodCall(benchmark::State& s) { RunLoop(s, "method_call"); }
void BM_PlainRead(benchmark::State& s) { RunLoop(s, "plain_read"); }
void BM_FieldRead(benchmark::State& s) { RunLoop(s, "field_read"); }
void BM_PlainCallSelf(benchmark::State& s) { RunLoop(s, "plain_self"); }
void BM_BoundCall(benchmark::State& s) { RunLoop(s, "bound_call"); }
BENCHMARK(BM_PlainCall)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_MethodCall)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_PlainRead)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_FieldRead)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_PlainCallSelf)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_BoundCall)->Repetitions(5)->DisplayAggregatesOnly();

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Times;
  void ReportRuns(const std::vector<Run>& runs) override {
    // The key is the plain function name without the repetition suffix, which is why main can ask
    // for "BM_MethodCall". Other aggregates, such as mean and deviation, are passed over.
    for (const Run& r : runs)
      if (r.aggregate_name == "median") Times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace
}  // namespace mx

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  mx::RegisterPlatformTypes();
  mx::TBenchTarget::StaticType();
  mx::TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    // A benchmark left out by a filter has no median, and its ratio is then skipped.
    if (!reporter.Times.count(a) || !reporter.Times.count(b)) return;
    std::printf("%s / %s: %.2f (target at most 3)\n", a, b, reporter.Times[a] / reporter.Times[b]);
  };
  ratio("BM_MethodCall", "BM_PlainCall");
  ratio("BM_FieldRead", "BM_PlainRead");
  // Both sides pass the object as an extra first argument, so the ratio shows the bridge and not
  // the cost of that argument.
  ratio("BM_BoundCall", "BM_PlainCallSelf");
  // The script object refers to the Lua state, so it is dropped first. Left to static destruction,
  // it would be released after the state was gone.
  mx::Loops() = nullptr;
  mx::CloseLuaState();
  benchmark::Shutdown();
}
