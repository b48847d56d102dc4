/*
 * Start builds the parts in the order they depend on each other: content pack, database,
 * dispatcher, listener. Each failing step returns through Fail, which keeps the error text and
 * tears down whatever was already built. Stop releases the parts in reverse, because the listener
 * is built on the dispatcher and the dispatcher on the database.
 */
#include "server/LocalServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "server/Dispatcher.h"
#include "server/content/ContentPack.h"
#include "server/db/Database.h"
#include "server/http/HttpListener.h"
#include "server/util/Clock.h"

namespace server {

namespace {

constexpr int kReadyAttempts = 250;  // 5 s in steps of 20 ms

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost";
}

}  // namespace

LocalServer::LocalServer(LocalServerConfig config) : config_(std::move(config)) {
    if (config_.logSink) log_.SetSink(config_.logSink);
}

LocalServer::~LocalServer() {
    Stop();
}

// Returns false so that Start can end with "return Fail(...)".
bool LocalServer::Fail(std::string error) {
    error_ = std::move(error);
    log_.Error("the server cannot start: " + error_);
    Stop();
    return false;
}

bool LocalServer::Start() {
    if (!IsLoopback(config_.bind) && (config_.tlsCert.empty() || config_.tlsKey.empty()))
        return Fail("a server on " + config_.bind + " must use TLS: give a certificate and a key");

    // A pack given in the config wins, and the content folder is then not read.
    pack_ = config_.pack;
    if (!pack_) {
        ContentPack::LoadResult loaded = ContentPack::Load(config_.content);
        if (!loaded.pack) {
            std::string text = "the content pack " + config_.content.string() + " is not valid:";
            // At most 20 errors are listed: with 23, the text ends in "... and 3 more".
            for (std::size_t i = 0; i < loaded.errors.size() && i < 20; ++i)
                text += "\n  " + loaded.errors[i];
            if (loaded.errors.size() > 20)
                text += "\n  ... and " + std::to_string(loaded.errors.size() - 20) + " more";
            return Fail(text);
        }
        pack_ = loaded.pack;
    }
    ServerSettings settings = config_.settings;
    const auto group = pack_->Groups().find(settings.group);
    if (group == pack_->Groups().end())
        return Fail("the content pack serves no group \"" + settings.group + "\"");
    // Overrides any version in the caller's settings, since the dispatcher accepts only command
    // paths that carry it.
    settings.serverVersion = group->second;

    try {
        if (config_.database != ":memory:") {
            // "data/game.db" creates "data"; a bare file name has no parent, so there is nothing
            // to create.
            const std::filesystem::path parent = std::filesystem::path(config_.database).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent);
        }
        db_ = std::make_unique<Database>(config_.database, Database::Access::Held);
        db_->SetMeta("content_version", std::to_string(pack_->Version()));
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    const Clock& clock = config_.clock ? *config_.clock : SystemClock::Instance();
    try {
        // Can throw because the session store reads or writes its secret in the database while
        // being built.
        dispatcher_ = std::make_unique<Dispatcher>(*db_, pack_, settings, clock, log_);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (!config_.listen) return true;

    listener_ = std::make_unique<HttpListener>(*dispatcher_, log_, config_.bind, config_.tlsCert,
                                               config_.tlsKey, config_.limits);
    if (!listener_->Valid()) return Fail("the TLS certificate or key cannot be used");
    // With port 0 the system picks one, so port_ and not config_.port is the real port from here
    // on.
    port_ = listener_->Bind(config_.port);
    if (port_ <= 0)
        return Fail("cannot listen on " + config_.bind + ":" + std::to_string(config_.port) +
                    (config_.port != 0 ? ": the port is taken, or the address is not this machine's" : ""));
    listener_->Start();
    // The library has no "ready" hook; the server is ready once it answers its health path.
    if (config_.tlsCert.empty()) {
        httplib::Client probe(config_.bind, port_);
        // 200 ms per attempt, on top of the 20 ms pause.
        probe.set_connection_timeout(0, 200'000);
        for (int i = 0; i < kReadyAttempts; ++i) {
            if (auto answer = probe.Get("/healthz"); answer && answer->status == 200) {
                log_.Info("serving " + pack_->Name() + " content version " +
                          std::to_string(pack_->Version()) + " on " + config_.bind + ":" +
                          std::to_string(port_));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Fail("the server did not answer on " + config_.bind + ":" + std::to_string(port_));
    }
    return true;
}

// New commands get 503 while the listener winds down. A second call finds the pointers empty and
// does nothing.
void LocalServer::Stop() {
    if (dispatcher_) dispatcher_->BeginStopping();
    if (listener_) listener_->Stop();
    listener_.reset();
    dispatcher_.reset();
    db_.reset();
}

// "{0}" stays in the text for the client to fill with the server version. The port is -1 until
// Start has bound one.
std::string LocalServer::CommandAddress() const {
    return "http://" + config_.bind + ":" + std::to_string(port_) + "/cmd_{0}/ctos/";
}

}  // namespace server
