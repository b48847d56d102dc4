#pragma once
// WalBatchVfs is the system's own SQLite file layer with one change: the frames a commit
// appends to a write-ahead journal leave in one write instead of two system calls a page (the
// frame's header, then its page). The frames gather in memory and go out when the commit's
// last frame has been given, so the commit's call fails when they cannot be written, and
// before anything else touches the journal (a read, a sync, a size, a truncation, a close).
// A commit is therefore in the kernel, and survives the process being killed, by the time
// COMMIT returns, as it is without the batching. Every other file and call goes straight
// through.
// Use: sqlite3_open_v2(path, &db, flags, WalBatchVfs::Name());

namespace server {

class WalBatchVfs {
  public:
    // The name to open databases with; registers the layer on first use (thread-safe). Null
    // when it cannot be registered, which opens with the default layer.
    [[nodiscard]] static const char* Name();
};

}  // namespace server
