// SPDX-License-Identifier: MIT
// The configuration download against cpp-httplib servers on 127.0.0.1: the request's
// address, the answers that store a model, and every fault falling back to the stored
// model, which stays as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "LocalHttpServer.h"
#include "ads/VozadUdIervice.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "persistence/SharedObjectStore.h"
#include "persistence/StoreDatabase.h"

namespace spider::ads {
namespace {

using namespace std::chrono_literals;

// Also served by the "error" and "silent" paths, so a client that wrongly accepted either answer
// would report version 9 instead of the stored 4. It is longer than 40 bytes, which lets "cut"
// send a valid beginning of it and nothing more.
const char* const GOOD = R"({"s3MobileBannerConfiguration": {"configurationVersion": 9, "banners": [
  {"bannerType": "STANDARD", "tagsGroup": [{"groupName": "INGAME_SP", "tags": [{"criteriaValue": 30,
   "tagValueList": [{"network": "ADMOB", "value": "house/table"}]}]}]}]}})";

// A server with one answer a path.
class ConfigServer : public LocalHttpServer {
 public:
  ConfigServer() {
    // Each handler takes its own copy of answer, because the server keeps the handlers long after
    // this local helper is gone. The parameters are recorded before the answer is made, so even a
    // failing path leaves its query behind.
    auto at = [this](const char* path, std::function<void(httplib::Response&)> answer) {
      _server.Get(std::string("/") + path + "/site/mobile/configuration/v2",
                  [this, answer](const httplib::Request& req, httplib::Response& res) {
                    {
                      // Handlers run on the server's threads while the test thread calls query().
                      // The lock covers only the copy, so a stalled answer does not hold it.
                      std::lock_guard<std::mutex> lock(_mutex);
                      _query = req.params;
                    }
                    answer(res);
                  });
    };
    at("good", [](httplib::Response& res) { res.set_content(GOOD, "application/json"); });
    at("empty-object", [](httplib::Response& res) { res.set_content("{}", "application/json"); });
    at("html", [](httplib::Response& res) { res.set_content("<html>maintenance</html>", "text/html"); });
    at("error", [](httplib::Response& res) {
      res.status = 500;
      res.set_content(GOOD, "application/json");
    });
    at("huge", [](httplib::Response& res) { res.set_content(std::string(10 * 1024 * 1024, ' '), "application/json"); });
    // The good body follows the stall, so a client that waited it out would report version 9 and
    // fail the test.
    at("silent", [this](httplib::Response& res) {
      stall(2);
      res.set_content(GOOD, "application/json");
    });
    // Announces 100000 bytes but delivers 40; returning false then makes httplib drop the
    // connection, so the client holds good headers and a body that is too short.
    at("cut", [](httplib::Response& res) {
      res.set_content_provider(100000, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // breaks off after the first piece
        sink.write(GOOD, 40);
        return true;
      });
    });
    start();
  }
  // Stops here rather than in the base class, since a handler still running uses _mutex and
  // _query, which are destroyed before the base destructor runs.
  ~ConfigServer() override { stop(); }
  std::multimap<std::string, std::string> query() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _query;
  }

 private:
  std::mutex _mutex;
  std::multimap<std::string, std::string> _query;
};

class Download : public ::testing::Test {
 protected:
  // Completions of the HTTP client are queued, and run on the test thread when fetch() pumps the
  // queue.
  Download() : http([this](net::Task t) { queue.post(std::move(t)); }) {}

  // Runs one download; the model of its event (or none), or a failure after 10 s.
  std::optional<std::optional<SmartAdModel>> fetch(const std::string& server, const std::string& language = "pt-BR") {
    VozadUdIervice::Services s;
    s.http = &http;
    s.server = server;
    s.preferredLanguage = language;
    s.database = &database;
    s.post = [this](std::function<void()> t) { queue.post(std::move(t)); };
    s.totalTimeout = 1s;
    VozadUdIervice service(s, "DARUVIVUR_ARAREZ_ANDROID_PHONE", "1.0 beta&x=1");
    int events = 0;
    std::optional<SmartAdModel> model;
    service.addEventListener(VozadUdIerviceEvent::TAG_RECEIVED, [&](engine::Event& e) {
      ++events;
      // The cast holds because this listener is registered for TAG_RECEIVED alone.
      model = static_cast<VozadUdIerviceEvent&>(e).smartAdModel();
    });
    // The listener must be in place first: with no server set, the stored model is reported
    // without any download.
    service.initialize();
    const auto end = std::chrono::steady_clock::now() + 10s;
    // Nothing else runs the queue, so this loop has to pump it for the result to arrive; it looks
    // again at least every 50 ms until the first event.
    while (events == 0 && std::chrono::steady_clock::now() < end) {
      queue.waitForTask(50ms);
      queue.runPending();
    }
    // Exactly one event, whatever happened.
    queue.waitForTask(100ms);
    queue.runPending();
    // An empty outer optional means zero events or more than one. Returning model always fills the
    // outer one, so an event without a model is a filled optional holding an empty one.
    if (events != 1) return std::nullopt;
    return model;
  }
  // Reads through a store object of its own over the same database, so it sees what the service
  // wrote there.
  std::optional<SmartAdModel> stored() {
    persistence::SharedObjectStore store(database, VozadUdIervice::STORE_NAME);
    return store.readObject<SmartAdModel>(VozadUdIervice::MODEL_KEY);
  }
  void storeVersion(std::int32_t version) {
    SmartAdModel m;
    m.setVersion(version);
    persistence::SharedObjectStore store(database, VozadUdIervice::STORE_NAME);
    store.writeObject(VozadUdIervice::MODEL_KEY, m);
  }

  // The queue is declared before the client that posts to it, so it is built earlier and destroyed
  // later. The server comes last and is therefore stopped first.
  MainThreadQueue queue;
  net::HttpClient http;
  persistence::StoreDatabase database;
  ConfigServer server;
};

TEST_F(Download, AGoodAnswerIsStoredAndTheQueryIsEncoded) {
  TraceCapture log;
  auto answer = fetch(server.base("good"));
  ASSERT_TRUE(answer);
  ASSERT_TRUE(*answer);
  EXPECT_EQ((*answer)->version(), 9);
  EXPECT_EQ((*answer)->bannerTagsInGameSP(), Tags{"house/table"});
  EXPECT_EQ(stored(), *answer);
  auto q = server.query();
  EXPECT_EQ(q.find("applicationName")->second, "DARUVIVUR_ARAREZ_ANDROID_PHONE");
  // Comes from the default language of fetch(), "pt-BR".
  EXPECT_EQ(q.find("country")->second, "BR");
  EXPECT_EQ(q.find("version")->second, "1.0 beta&x=1") << "a value cannot add a parameter";
  // With a bare & the server would have split the value into version "1.0 beta" and a parameter x
  // of 1.
  EXPECT_EQ(q.count("x"), 0u);
  EXPECT_TRUE(log.contains("URL: 127.0.0.1:"));
  EXPECT_FALSE(log.contains("DARUVIVUR_ARAREZ_ANDROID_PHONE")) << "no query in the log";
  EXPECT_TRUE(log.contains("received: {"));
}

TEST_F(Download, FaultsFallBackToTheStoredModelAndKeepIt) {
  const char* faults[] = {"empty-object", "html", "error", "huge", "silent", "cut", "nothing-here"};
  for (const char* fault : faults) {
    // Written anew for each fault, so damage done by one cannot pass for the result of the next.
    storeVersion(4);
    TraceCapture log;
    auto answer = fetch(server.base(fault));
    ASSERT_TRUE(answer) << fault << ": not exactly one event";
    ASSERT_TRUE(*answer) << fault;
    EXPECT_EQ((*answer)->version(), 4) << fault << ": the stored model";
    EXPECT_EQ(stored()->version(), 4) << fault << ": nothing stored is lost";
    EXPECT_LT(log.text().size(), 8000u) << fault << ": the answer is logged cut";
  }
}

TEST_F(Download, NothingStoredAndNoServer) {
  // Has to come before storeVersion(2), while the store is still empty.
  auto refused = fetch("http://127.0.0.1:1");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(*refused) << "a network error with nothing stored: an event without a model";
  storeVersion(2);
  auto offline = fetch("");
  ASSERT_TRUE(offline);
  ASSERT_TRUE(*offline) << "no server set: the stored model at once";
  EXPECT_EQ((*offline)->version(), 2);
}

// Only a two-letter part directly after the language counts, raised to upper case and freed of a
// suffix such as ".UTF-8". In "zh-Hant-TW" the second part is the script, so the result is ZZ
// although a region follows; the digits of "es-419" give ZZ as well.
TEST(VozadUdIerviceCountry, RegionOfTheFirstLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt-BR", "BR"}, {"en_us", "US"}, {"de", "ZZ"}, {"", "ZZ"}, {"es-419", "ZZ"},
      {"zh-Hant-TW", "ZZ"}, {"fr-ç1", "ZZ"}, {"it-IT.UTF-8", "IT"}, {"sr-Latn", "ZZ"}};
  for (const auto& [tag, country] : cases) EXPECT_EQ(VozadUdIervice::countryOf(tag), country) << tag;
}

}  // namespace
}  // namespace spider::ads
