#include "tests/platform/https_proxy.h"

#include <ktpnaips/platform/posix/http_peek.h>
#include <ktpnaips/platform/posix/http_proxy.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/scoped_environment.h"

namespace ktpnaips::test {
namespace {

TEST_F(HttpProxy, GoesDirectWhereTheEnvironmentSaysSo) {
  const RawServer proxy(noting(carried));
  const ScopedProxy use(address(proxy));
  const ScopedEnvironment except("no_proxy", ".invalid");
  HttpCall call;
  call.host = L"naips.invalid";
  EXPECT_EQ(run(call).code, 12007U);
  EXPECT_EQ(proxy.connections(), 0);
}

TEST_F(HttpProxy, PutsTheGivenAccountBeforeTheOneOfTheEnvironment) {
  const RawServer proxy({noting(refusal), noting(carried)});
  const ScopedEnvironment use("http_proxy",
                              "http://old:account@127.0.0.1:" + std::to_string(proxy.port()));
  logInAs(L"Aladdin", L"open sesame");
  EXPECT_EQ(run({}).status, "200");
  ASSERT_EQ(requests_.size(), 2U);
  EXPECT_NE(requests_[0].find("Proxy-Authorization: Basic b2xkOmFjY291bnQ="), std::string::npos);
  EXPECT_TRUE(carriesAladdin(1));
}

TEST_F(HttpProxy, LogsInByDigestWithoutSendingTheBodyBeforeItIsLetIn) {
  const RawServer proxy(
      {noting("HTTP/1.1 407 Log in\r\nProxy-Authenticate: Basic realm=\"p\"\r\nProxy-Authenticate: "
              "Digest realm=\"p\", nonce=\"abc\", qop=\"auth\"\r\nContent-Length: 0\r\n\r\n"),
       noting("HTTP/1.1 407 Log in\r\nProxy-Authenticate: Digest realm=\"p\", nonce=\"def\", "
              "qop=\"auth\"\r\nContent-Length: 4\r\n\r\nwho?"),
       noting(carried)});
  const ScopedProxy use(address(proxy));
  logInAs(L"Aladdin", L"open sesame");
  const HttpOutcome outcome = run({});
  EXPECT_EQ(outcome.status, "200");
  EXPECT_EQ(outcome.body, "<b/>");
  EXPECT_EQ(outcome.logIns, 1);
  ASSERT_EQ(requests_.size(), 3U);
  EXPECT_NE(requests_[1].find("Content-Length: 0\r\n"), std::string::npos);
  EXPECT_NE(requests_[2].find("Proxy-Authorization: Digest username=\"Aladdin\""),
            std::string::npos);
  EXPECT_TRUE(requests_[2].ends_with("\r\n\r\n<a/>"));
}

TEST_F(HttpProxy, IsSentARequestThreeTimesAtMostForOneAccount) {
  const RawServer proxy(noting(refusal));
  const ScopedProxy use(address(proxy));
  logInAs(L"Aladdin", L"sesame");
  run({});
  EXPECT_EQ(proxy.connections(), 3);
}

TEST_F(HttpProxy, IsNotAskedForWhereTheEnvironmentSaysSo) {
  const RawServer service(noting(refusal));
  const ScopedProxy use("127.0.0.1:" + std::to_string(unusedPort()));
  const ScopedEnvironment except("no_proxy", "localhost");
  HttpCall call;
  call.host = L"localhost";
  call.port = service.port();
  logInAs(L"Aladdin", L"open sesame");
  EXPECT_EQ(run(call).status, "407");
  EXPECT_EQ(askedFor_, std::vector<std::wstring>{});
}

TEST_F(HttpProxy, TakesAnAccountFromTheEnvironmentOutOfItsEncoding) {
  const RawServer proxy(asking());
  const ScopedEnvironment use(
      "http_proxy", "http://%41laddin:open%20sesame@127.0.0.1:" + std::to_string(proxy.port()));
  EXPECT_EQ(run({}).status, "200");
}

TEST_F(HttpProxy, IsUnusableWhenItsAddressIsAndShowsNothingOfItsAccount) {
  for (const char* const url :
       {"http://bob:PxSecret@127.0.0.1:99999", "http://bob:PxSecret@ho st:80",
        "http://bob:PxSecret@[::1", "bob:PxSecret@127.0.0.1:port", "http://bob:PxSecret@",
        "http://bob:PxSecret@naips.invalid:80", "nothing://bob:PxSecret@127.0.0.1:80",
        "http://bob:PxSecret@127.0.0.1:80/%zz", "http://bob:PxSe%00cret@127.0.0.1:1"}) {
    const ScopedEnvironment use("http_proxy", url);
    const HttpOutcome outcome = run({});
    EXPECT_NE(outcome.code, 0U) << url;
    EXPECT_FALSE(outcome.isSent);
    const std::string text = text::toUtf8(http::errorMessage(outcome.code));
    EXPECT_NE(text, "") << url;
    EXPECT_EQ(text.find("PxSe"), std::string::npos) << text;
    EXPECT_EQ(text.find("bob"), std::string::npos) << text;
  }
  const ScopedEnvironment use("http_proxy", "http://bob:PxSecret@127.0.0.1:99999");
  EXPECT_EQ(run({}).code, 12005U);
  EXPECT_EQ(http::errorMessage(12005),
            L"The address is invalid (that of the proxy in http_proxy).\r\n");
}

struct Exception {
  const char* list;
  const char* host;
  bool isExcepted;
};

TEST(NoProxy, NamesHostsDomainsAddressesAndRanges) {
  const Exception exceptions[] = {
      {"", "naips.example", false},
      {"*", "naips.example", true},
      {"a,*", "naips.example", false},
      {"naips.example", "naips.example", true},
      {"NAIPS.Example", "naips.eXample", true},
      {"naips.example", "www.naips.example", true},
      {".naips.example", "naips.example", true},
      {".naips.example", "www.naips.example", true},
      {"naips.example.", "naips.example", true},
      {"naips.example", "naips.example.", true},
      {"naips.example", "xnaips.example", false},
      {"www.naips.example", "naips.example", false},
      {"example,other", "naips.example", true},
      {"a, b ,naips.example,c", "naips.example", true},
      {"a b\tnaips.example", "naips.example", true},
      {".", "naips.example", false},
      {",,", "naips.example", false},
      {"127.0.0.1", "127.0.0.1", true},
      {"127.0.0.1", "127.0.0.10", false},
      {"0.0.1", "127.0.0.1", false},
      {"10.0.0.0/8", "10.20.30.40", true},
      {"10.0.0.0/8", "11.20.30.40", false},
      {"192.168.16.0/20", "192.168.31.255", true},
      {"192.168.16.0/20", "192.168.32.0", false},
      {"10.0.0.0/33", "10.0.0.0", false},
      {"10.0.0.0/", "10.0.0.0", false},
      {"10.0.0.0/8x", "10.0.0.0", false},
      {"::1", "[::1]", true},
      {"[::1]", "[::1]", true},
      {"fd00::/8", "[fd12::1]", true},
      {"fd00::/8", "[fe12::1]", false},
      {"127.0.0.1", "[::1]", false},
      {"10.0.0.0/8", "naips.example", false},
  };
  for (const auto& [list, host, isExcepted] : exceptions) {
    EXPECT_EQ(http::isExcepted(host, list), isExcepted) << list << " for " << host;
  }
}

TEST_F(HttpsProxy, TunnelsThroughTheProxyOfTheEnvironment) {
  const RawServer proxy(tunnelling(false));
  const ScopedProxy use(address(proxy));
  const HttpOutcome outcome = run(call());
  EXPECT_EQ(outcome.body, "<b/>");
  EXPECT_EQ(outcome.rawHeaders,
            "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 4\r\n\r\n");
  EXPECT_TRUE(requests_.at(0).starts_with("CONNECT naips.example:443 HTTP/1.1\r\n"));
  EXPECT_EQ(requests_[0].find("Accept-Language"), std::string::npos);
  EXPECT_TRUE(requests_.at(1).starts_with("POST /naips/service HTTP/1.1\r\n"));
}

TEST_F(HttpsProxy, ReturnsA407ToConnectWithItsBodyWhenNobodyLogsIn) {
  const RawServer proxy(tunnelling(true));
  const ScopedProxy use(address(proxy));
  const HttpOutcome outcome = run(call());
  EXPECT_EQ(outcome.code, 0U);
  EXPECT_EQ(outcome.status, "407");
  EXPECT_EQ(outcome.contentType, "text/html");
  EXPECT_TRUE(outcome.rawHeaders.value_or("").starts_with("HTTP/1.1 407 Log in\r\n"));
  EXPECT_EQ(outcome.body, "who?");
  EXPECT_TRUE(outcome.bodyIsWhole);
  EXPECT_EQ(proxy.connections(), 1);
}

TEST_F(HttpsProxy, TunnelsWithTheAccountThatWasGiven) {
  const RawServer proxy(tunnelling(true));
  const ScopedProxy use(address(proxy));
  logInAs(L"Aladdin", L"open sesame");
  const HttpOutcome outcome = run(call());
  EXPECT_EQ(outcome.status, "200");
  EXPECT_EQ(outcome.body, "<b/>");
  ASSERT_EQ(requests_.size(), 3U);
  EXPECT_TRUE(carriesAladdin(1));
  EXPECT_FALSE(carriesAladdin(2));
}

TEST_F(HttpsProxy, TunnelsByDigestBehindARefusalWithABody) {
  const RawServer proxy(
      {noting("HTTP/1.1 407 Log in\r\nProxy-Authenticate: Digest realm=\"p\", nonce=\"abc\", "
              "qop=\"auth\"\r\nContent-Length: 4\r\nConnection: close\r\n\r\nwho?"),
       noting("HTTP/1.1 407 Log in\r\nProxy-Authenticate: Digest realm=\"p\", nonce=\"def\", "
              "qop=\"auth\"\r\nContent-Length: 4\r\nConnection: close\r\n\r\nwho?"),
       tunnelling(false)});
  const ScopedProxy use(address(proxy));
  logInAs(L"Aladdin", L"open sesame");
  const HttpOutcome outcome = run(call());
  EXPECT_EQ(outcome.status, "200");
  EXPECT_EQ(outcome.body, "<b/>");
  EXPECT_NE(requests_.at(2).find("Proxy-Authorization: Digest username=\"Aladdin\""),
            std::string::npos);
}

TEST_F(HttpsProxy, AsksForNoAccountWhenTheServiceBehindTheTunnelAnswersLikeAProxy) {
  const RawServer proxy(tunnelling(false, refusal));
  const ScopedProxy use(address(proxy));
  logInAs(L"Aladdin", L"open sesame");
  const HttpOutcome outcome = run(call());
  EXPECT_EQ(outcome.status, "407");
  EXPECT_EQ(outcome.body, "who?");
  EXPECT_TRUE(outcome.isSent);
  EXPECT_EQ(askedFor_, std::vector<std::wstring>{});
}

TEST_F(HttpsProxy, ReturnsAnyOtherRefusalToConnectAsAnAnswerWithItsBody) {
  const std::string longBody(100'000, 'x');
  const std::pair<std::string, std::string> answers[] = {
      {"Content-Length: 0\r\n\r\n", ""},
      {"Content-Length: 5\r\n\r\nsorry", "sorry"},
      {"\r\nsorry", "sorry"},
      {"\r\n", ""},
      {"Content-Length: 50\r\n\r\nsorry", "sorry"},
      {"Transfer-Encoding: chunked\r\n\r\n3\r\nsor\r\n2\r\nry\r\n0\r\n\r\n", "sorry"},
      {"Transfer-Encoding: chunked\r\n\r\n5\r\nsor", "sor"},
      {"Transfer-Encoding: chunked\r\n\r\nzz\r\nsor", ""},
      {"Content-Length: 100000\r\n\r\n" + longBody, longBody.substr(0, 32 * 1024)},
  };
  for (const auto& [rest, body] : answers) {
    const RawServer proxy(noting("HTTP/1.1 503 Unreachable\r\n" + rest));
    const ScopedProxy use(address(proxy));
    const HttpOutcome outcome = run(call());
    EXPECT_EQ(outcome.code, 0U) << rest;
    EXPECT_EQ(outcome.status, "503") << rest;
    EXPECT_EQ(outcome.body, body);
    EXPECT_TRUE(outcome.bodyIsWhole);
    EXPECT_EQ(proxy.connections(), 1);
  }
}

TEST_F(HttpsProxy, WaitsForTheBodyOfARefusalWhileItKeepsComing) {
  const RawServer proxy([](Peer& peer) {
    peer.readHead();
    peer.write("HTTP/1.1 403 No\r\nContent-Length: 6\r\n\r\n");
    for (const char letter : std::string("really")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      peer.write({&letter, 1});
    }
    peer.waitForClose();
  });
  const ScopedProxy use(address(proxy));
  HttpCall made = call();
  made.receiveTimeout = 400;
  EXPECT_EQ(run(made).body, "really");
}

TEST_F(HttpsProxy, GivesUpTheBodyOfARefusalThatDoesNotCome) {
  const RawServer proxy([](Peer& peer) {
    peer.readHead();
    peer.write("HTTP/1.1 403 No\r\nContent-Length: 6\r\n\r\nrea");
    peer.waitForClose();
  });
  const ScopedProxy use(address(proxy));
  HttpCall made = call();
  made.receiveTimeout = 300;
  const HttpOutcome outcome = run(made);
  EXPECT_EQ(outcome.status, "403");
  EXPECT_EQ(outcome.body, "rea");
}

TEST(PeekAtBody, IsNothingOnceTheConnectionIsGone) {
  http::AnswerHeaders headers;
  for (const char* const line : {"HTTP/1.1 403 No\r\n", "Content-Length: 6\r\n", "\r\n"}) {
    headers.add(line);
  }
  std::array<char, 6> body{};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(http::peekAtBody(-1, headers, body.data(), body.size(), std::chrono::seconds(20)), 0U);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(HttpsProxy, ReportsAProxyThatCannotBeReached) {
  const ScopedProxy use("127.0.0.1:" + std::to_string(unusedPort()));
  EXPECT_EQ(run(call()).code, 12029U);
}

TEST_F(HttpsProxy, ReportsAProxyThatDiesBeforeTheTunnelIsThere) {
  const RawServer proxy([](Peer& peer) { peer.readHead(); });
  const ScopedProxy use(address(proxy));
  EXPECT_EQ(run(call()).code, 12030U);
  EXPECT_EQ(proxy.connections(), 1);
}

TEST_F(HttpsProxy, ReportsAFailureInsideTheTunnelAndNotTheProxysSuccess) {
  const RawServer proxy([](Peer& peer) {
    peer.readHead();
    peer.write("HTTP/1.1 200 Connection established\r\n\r\n");
  });
  const ScopedProxy use(address(proxy));
  EXPECT_NE(run(call()).code, 0U);
}

}  // namespace
}  // namespace ktpnaips::test
