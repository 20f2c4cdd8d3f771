/*
 * Runs a question and answer loop on the console: each line is trimmed and looked up as a type
 * name, and a hit goes to PrintType, which writes its report. A miss gives a hint and the next
 * prompt.
 */
#include "game/type_inspector.h"

#include <string>

#include "platform/system.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

namespace {

// Collects the whole report in one string and writes it with a single call. The hierarchy starts
// at the direct super type, so the type itself is not in it.
void PrintType(const TTypeId& type) {
  std::string out = "Methods for " + type.Name() + ":\n";
  for (const TMethod* m : type.Methods()) {
    out += "\t" + m->Name() + ":" + m->Result().TypeName() + " (";
    const auto& params = m->Params();
    for (size_t i = 0; i < params.size(); ++i) out += (i ? ", " : "") + params[i].TypeName();
    out += ")\n";
  }
  out += "\nFields for " + type.Name() + ":\n";
  for (const TField* f : type.Fields()) out += "\t" + f->Name() + ":" + f->TypeName() + "\n";
  out += "\nType Hierarchy:\n";
  for (const TTypeId* super = type.SuperType(); super; super = super->SuperType()) out += "\t" + super->Name() + "\n";
  out += "\nDerived Types:\n";
  for (const TTypeId* derived : type.DerivedTypes()) out += "\t" + derived->Name() + "\n";
  out += "\nMeta Data:\n\t" + type.MetaData() + "\n";
  StdOut(out);
}

}  // namespace

void RunTypeInspector() {
  for (;;) {
    StdOut("Enter Type Name: ");
    std::optional<std::string> line = StdInLine();
    // A closed input ends the dialogue like "exit", instead of asking forever.
    if (!line) return;
    std::string name = Trim(*line);
    // The name is looked up in the case it was typed in; only the test for "exit" lowers it, so
    // "EXIT" works too.
    if (const TTypeId* type = TTypeId::ForName(name)) {
      PrintType(*type);
    } else if (Lower(name) == "exit") {
      return;
    } else {
      StdOut("No Such Type! (Hint: Enter 'exit' to quit)\n");
    }
  }
}

}  // namespace mx
