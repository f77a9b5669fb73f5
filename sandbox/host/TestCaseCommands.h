#pragma once

namespace host {

// The library's developer test commands, registered with the platform by their ids as the editor does,
// whatever the test switch says: with the switch off no tool of theirs is placed.
void registerTestCaseCommands();

// Whether the editor starts with the test switch (Family_KestTestCase) on: the option --test-cases, or
// KEST_TEST_CASES=1 in the environment.
bool testCasesWanted(bool option);

} // namespace host
