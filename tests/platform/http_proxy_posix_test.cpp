#include "tests/platform/https_proxy.h"

#include <string>

#include "tests/support/scoped_environment.h"

namespace ktpnaips::test {
namespace {

TEST_F(HttpProxy, GoesDirectWhereTheEnvironmentSaysSo) {
  const RawServer proxy(noting(success));
  const ScopedProxy use(address(proxy));
  const ScopedEnvironment except("no_proxy", ".invalid");
  HttpCall call;
  call.host = L"naips.invalid";
  EXPECT_EQ(run(call).code, 12007U);
  EXPECT_EQ(proxy.connections(), 0);
}

TEST_F(HttpProxy, PutsTheGivenAccountBeforeTheOneOfTheEnvironment) {
  const RawServer proxy({noting(refusal), noting(success)});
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
       noting(success)});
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

TEST_F(HttpProxy, LogsInToAGatewayThatAsksLikeAProxy) {
  const RawServer gateway({noting(refusal), noting(success)});
  HttpCall call;
  call.route.connectTo = gateway.address();
  logInAs(L"Aladdin", L"open sesame");
  EXPECT_EQ(run(call).status, "200");
  EXPECT_EQ(askedFor_, std::vector<std::wstring>{L"naips.example"});
  EXPECT_TRUE(carriesAladdin(1));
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

TEST_F(HttpsProxy, ReturnsA407ToConnectWhenNobodyLogsIn) {
  const RawServer proxy(tunnelling(true));
  const ScopedProxy use(address(proxy));
  const HttpOutcome outcome = run(call());
  EXPECT_EQ(outcome.code, 0U);
  EXPECT_EQ(outcome.status, "407");
  EXPECT_EQ(outcome.contentType, "text/html");
  EXPECT_TRUE(outcome.rawHeaders.value_or("").starts_with("HTTP/1.1 407 Log in\r\n"));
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

TEST_F(HttpsProxy, ReturnsAnyOtherRefusalToConnectAsAnAnswer) {
  const RawServer proxy(noting("HTTP/1.1 503 Unreachable\r\nContent-Length: 0\r\n\r\n"));
  const ScopedProxy use(address(proxy));
  EXPECT_EQ(run(call()).status, "503");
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
