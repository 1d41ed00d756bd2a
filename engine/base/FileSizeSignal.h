// FileSizeSignal: a write past a file-size limit fails instead of ending the process.
#pragma once

namespace engine {

// A file-size limit (ulimit -f) sends SIGXFSZ to a write past it, which ends the process by
// default; ignored, the write fails with EFBIG and the writer reports it as any failed write (the
// settings store as it does a full disk). A handler the program set itself is left alone. Called
// by the desktop backend at start and by every writer of the settings store.
void ignoreFileSizeSignal();

}  // namespace engine
