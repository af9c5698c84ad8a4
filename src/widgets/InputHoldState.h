#pragma once
// What the input guard of ButtonBusy.h keeps between actions, for the checks
// that it stays bounded: the spans of input it still drops when it comes
// (controls that were off, changed under the pointer, or pressed a moment
// ago), and whether its application-wide filter is installed.
namespace input_hold_state {

int spansKept();
bool filtering();

} // namespace input_hold_state
