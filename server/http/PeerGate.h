#pragma once
// PeerGate bounds the connections one peer address may hold at once, so a client that opens
// many and then stalls cannot take every worker from the others. Thread-safe.
// Use: if (!gate.Enter(peer)) refuse; ... gate.Leave(peer);

#include <map>
#include <mutex>
#include <string>

namespace server {

class PeerGate {
  public:
    explicit PeerGate(int perPeer) : perPeer_(perPeer) {}
    // False (and nothing counted) when the peer already holds its share.
    [[nodiscard]] bool Enter(const std::string& peer);
    void Leave(const std::string& peer);
    [[nodiscard]] int Held(const std::string& peer) const;

  private:
    const int perPeer_;
    mutable std::mutex mutex_;
    std::map<std::string, int> held_;
};

}  // namespace server
