/*
 * Tells the main thread apart by one stored id and numbers the others from 2 in order of first
 * asking.
 */
#include "engine/util/Threading.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

std::thread::id& MainId() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

std::atomic<int> nextThreadNumber{2};

}  // namespace

void MarkMainThread() {
    MainId() = std::this_thread::get_id();
}

bool IsMainThread() {
    return std::this_thread::get_id() == MainId();
}

int CurrentThreadId() {
    if (IsMainThread()) return 1;
    // Initialised once per thread, so later calls repeat the same number.
    thread_local int number = nextThreadNumber++;
    return number;
}

}  // namespace engine
