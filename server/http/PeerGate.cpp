/*
 * Counts open connections per peer under one mutex; each Enter that returned true needs one Leave.
 */
#include "server/http/PeerGate.h"

namespace server {

bool PeerGate::Enter(const std::string& peer) {
    std::lock_guard lock(mutex_);
    int& held = held_[peer];
    if (held >= perPeer_) return false;
    ++held;
    return true;
}

void PeerGate::Leave(const std::string& peer) {
    std::lock_guard lock(mutex_);
    const auto it = held_.find(peer);
    if (it == held_.end()) return;
    // Dropping the entry at zero keeps departed peers from piling up in the map.
    if (--it->second <= 0) held_.erase(it);
}

int PeerGate::Held(const std::string& peer) const {
    std::lock_guard lock(mutex_);
    const auto it = held_.find(peer);
    return it == held_.end() ? 0 : it->second;
}

}  // namespace server
