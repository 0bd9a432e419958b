#pragma once

#include <gtest/gtest.h>
#include <ktpnaips/platform/http.h>
#include <ktpnaips/platform/proxy_log_in.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/http_call.h"
#include "tests/support/proxy_settings.h"
#include "tests/support/raw_server.h"

namespace ktpnaips::test {

inline constexpr const char* basicOfAladdin =
    "\r\nProxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n";

inline const std::string refusal =
    "HTTP/1.1 407 Log in\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
    "Content-Type: text/html\r\nContent-Length: 4\r\nConnection: close\r\n\r\nwho?";
inline const std::string carried =
    "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 4\r\n\r\n<b/>";

/// Calls through a proxy that a test plays, without any that the tests run behind.
class HttpProxy : public testing::Test {
 protected:
  ~HttpProxy() override { setProxyLogIn({}); }

  /// Who refuses does not close the connection: Wine sends again on one that it was told is at its
  /// end.
  RawServer::Script noting(const std::string& answer) {
    return [this, answer](Peer& peer) {
      do {
        note(peer.readRequest());
        peer.write(answer);
      } while (answer == refusal);
    };
  }
  /// Lets nobody in without the account of `logInAs(L"Aladdin", L"open sesame")`.
  RawServer::Script asking() {
    return [this](Peer& peer) {
      bool letsIn = false;
      while (!letsIn) {
        const std::string request = peer.readRequest();
        note(request);
        letsIn = request.find(basicOfAladdin) != std::string::npos;
        peer.write(letsIn ? carried : refusal);
      }
    };
  }
  void note(const std::string& request) {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  void logInAs(const std::wstring& user, const std::wstring& password) {
    setProxyLogIn([this, user, password](std::wstring_view host, int) {
      askedFor_.emplace_back(host);
      return ProxyCredentials{user, password};
    });
  }
  static std::string address(const RawServer& proxy) {
    return "127.0.0.1:" + std::to_string(proxy.port());
  }
  [[nodiscard]] bool carriesAladdin(std::size_t index) const {
    return requests_.at(index).find(basicOfAladdin) != std::string::npos;
  }

  std::vector<std::string> requests_;
  std::vector<std::wstring> askedFor_;

 private:
  std::mutex mutex_;
  NoProxies noProxies_;
};

}  // namespace ktpnaips::test
