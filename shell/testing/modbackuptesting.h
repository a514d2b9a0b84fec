#pragma once

// For tests only, outside the program's API: the backup hand-off's once-per-run state, so that
// each test case starts as a fresh run of the program does.
namespace ModBackUpTesting {

bool started();
void setStarted(bool started);

} // namespace ModBackUpTesting
