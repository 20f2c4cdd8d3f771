#pragma once
// The console type inspector: answers type names typed on standard input with the type's
// methods, fields, super types, derived types and meta data.
namespace mx {

// Runs the dialogue until "exit" (when no type has that name) or the end of the input.
void RunTypeInspector();

}  // namespace mx
