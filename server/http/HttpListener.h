#pragma once
// HttpListener puts the Dispatcher on a socket with cpp-httplib: it binds (loopback unless told
// otherwise, TLS when certificate files are given), refuses requests whose Host is not this
// server (against DNS rebinding) and any request that carries an Origin (a web page in the
// player's browser could otherwise post to a local port), caps the body, and answers GET
// /healthz. Plain HTTP and TLS both go through GuardedServer, which bounds each peer's
// connections and each request's time, so slow clients cannot starve the others. Owned by LocalServer; Stop
// must come before the Dispatcher goes.
// Use: HttpListener l(dispatcher, log, "127.0.0.1"); int port = l.Bind(0); l.Start(); ... l.Stop();

#include <memory>
#include <string>
#include <thread>

#include "server/http/ConnectionLimits.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class Dispatcher;
class GuardedServer;
class Logger;

class HttpListener {
  public:
    HttpListener(Dispatcher& dispatcher, Logger& log, std::string bindHost, const std::string& tlsCert = {},
                 const std::string& tlsKey = {}, ConnectionLimits limits = {});
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // The bound port (an ephemeral one for 0), or -1 when binding failed.
    int Bind(int port);
    void Start();
    void Stop();
    [[nodiscard]] bool Valid() const;

  private:
    void Serve(const httplib::Request& req, const std::string& body, httplib::Response& res);
    [[nodiscard]] bool HostAllowed(const std::string& host) const;

    Dispatcher& dispatcher_;
    Logger& log_;
    std::string bindHost_;
    int port_ = -1;
    std::unique_ptr<GuardedServer> server_;
    std::thread thread_;
};

}  // namespace server
