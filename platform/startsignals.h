#pragma once

// What every program of the project sets first thing in main().
namespace StartSignals {

// A file that would grow past the file-size limit (ulimit -f) makes the write fail with EFBIG
// instead of killing the process with SIGXFSZ, so the failure is said like a full disk and
// the temporary file is cleaned up. Programs started from here inherit it.
void ignoreFileSizeLimit();

} // namespace StartSignals
