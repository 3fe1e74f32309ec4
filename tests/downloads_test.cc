// Downloads through the real bridge and engine: a navigation's response that
// is an attachment (or of a type the engine does not render) reaches the
// client's download handler, which continues or cancels it with the
// bridge's exports and reads each item into a DownloadItem record.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "support/engine_fixture.h"
#include "support/http_server.h"

namespace {

namespace fs = std::filesystem;
using zvtest::EngineTest;
using zvtest::TestClient;
using zvtest::TestObject;

// A record read the way the Java host reads one: fill, copy the two
// strings out, free.
struct Seen {
  // Status codes as the record test below pins them down: 1 in progress, 2 complete, 3 cancelled,
  // 0 none of these, and -1 when the item is not valid.
  uint32_t id = 0;
  int32_t status = 0;
  std::string file, url;
  int64_t received = 0, total = 0, speed = 0;
  int32_t percent = 0;
};

// Converts through the bridge's Java-facing export, copies exactly length bytes (a null str gives
// an empty string) and frees the converted text before returning, so the result owns its bytes.
std::string host_text(const cef_string_t* string) {
  cef_string_userfree_utf8_t text = cefvemo_cefstring_to_java(string);
  std::string out(text->str ? text->str : "", text->length);
  cefvemo_cef_string_free(text);
  return out;
}

// Calls the export twice: first to fill the record from the item, then with a null item in free
// mode to release the two strings the record holds. The strings are copied into Seen in between
// because the free call releases them.
Seen read_item(cef_download_item_t* item) {
  DownloadItem record{};
  cefvemo_download_item(item, &record);
  Seen seen{record.id,       record.status, host_text(record.file), host_text(record.url),
            record.received, record.total,  record.speed,           record.percent};
  cefvemo_download_item(nullptr, &record);
  return seen;
}

// What the client's download handler does with a download.
enum class Answer { kContinue, kNever, kCancelWhileRunning };

struct DownloadClient;
// Wraps the C handler struct so the captureless callbacks can reach the owning client through
// owner_of.
struct DownloadHandler : TestObject<cef_download_handler_t> {
  DownloadClient* owner = nullptr;
};

// Holds back the second half of a served file until opened.
struct Gate {
  std::mutex mutex;
  std::condition_variable cv;
  // Starts open, so a provider that reaches the second half before any test closes the gate is not
  // held.
  bool open = true;
  void set(bool value) {
    {
      std::lock_guard lock(mutex);
      open = value;
    }
    cv.notify_all();
  }
  // Waits at most 30 seconds, so a gate left closed still lets a served transfer finish in the
  // end.
  void wait() {
    std::unique_lock lock(mutex);
    cv.wait_for(lock, std::chrono::seconds(30), [this] { return open; });
  }
};

struct DownloadClient : TestClient {
  DownloadHandler downloads;
  Answer answer = Answer::kContinue;
  // The pointer must stay valid until the offer is answered; a null path continues with the
  // engine's own choice of folder and name.
  const char* path = nullptr;  // given to the continuation
  std::shared_ptr<Gate> gate;
  // When set, on_before_download adds a reference to the item and stores it in kept_item, which
  // the test must then release.
  bool keep_item = false;

  // Counts on_before_download calls; every download row expects exactly one.
  int offers = 0;
  std::string suggested;
  Seen offered;
  std::vector<Seen> updates;
  cef_download_item_t* kept_item = nullptr;
  bool cancel_sent = false;

  DownloadClient();
  // The last update ends the download when its status is anything but 1 (in progress), so an empty
  // list or a still-running download is not ended.
  bool ended() const { return !updates.empty() && updates.back().status != 1; }
};

// Recovers the DownloadHandler wrapper from the C struct handed to a callback, then follows owner,
// which the DownloadClient constructor sets.
DownloadClient& owner_of(cef_download_handler_t* self) {
  return *static_cast<DownloadHandler*>(DownloadHandler::of(self))->owner;
}

DownloadClient::DownloadClient() {
  downloads.owner = this;
  cef.get_download_handler = [](cef_client_t* self) {
    auto& handler = static_cast<DownloadClient*>(TestClient::of(self))->downloads;
    // The returned handler carries a reference for the engine, which releases it when done.
    handler.refs++;
    return &handler.cef;
  };
  // Records the offer, then continues with path and flag 1 unless the answer is kNever, in which
  // case the callback is released without being called.
  downloads.cef.on_before_download = [](cef_download_handler_t* self, cef_browser_t* browser,
                                        cef_download_item_t* item, const cef_string_t* name,
                                        cef_before_download_callback_t* callback) {
    DownloadClient& c = owner_of(self);
    c.offers++;
    c.suggested = host_text(name);
    c.offered = read_item(item);
    if (c.keep_item) {
      // The extra reference keeps the item alive past this call, so the test can check how a stale
      // item reads.
      item->base.add_ref(&item->base);
      c.kept_item = item;
    }
    if (c.answer != Answer::kNever) cefvemo_download_callback(callback, c.path, 1);
    zvtest::release(browser);
    // Each argument arrives with a reference the handler owns, so all three are released before
    // returning; kept_item holds its own extra reference.
    zvtest::release(item);
    zvtest::release(callback);
  };
  // Records every update. For kCancelWhileRunning it cancels once, at the first running report
  // with bytes received, by passing flag 0; the path given then is not used.
  downloads.cef.on_download_updated = [](cef_download_handler_t* self, cef_browser_t* browser,
                                         cef_download_item_t* item,
                                         cef_download_item_callback_t* callback) {
    DownloadClient& c = owner_of(self);
    c.updates.push_back(read_item(item));
    const Seen& now = c.updates.back();
    if (c.answer == Answer::kCancelWhileRunning && !c.cancel_sent && now.status == 1 &&
        now.received > 0) {
      cefvemo_download_callback(callback, "/path/ignored/when/cancelling", 0);
      c.cancel_sent = true;
      // Opening the gate after the cancel lets the held server thread return.
      c.gate->set(true);
    }
    zvtest::release(browser);
    zvtest::release(item);
    zvtest::release(callback);
  };
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file in binary; a missing file yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DownloadsTest : public EngineTest {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs of the test binary in separate folders.
    folder = fs::temp_directory_path() / ("zv-downloads-" + std::to_string(getpid()));
    fs::create_directories(folder / "Downloads");
    // Set before the engine starts so its downloads folder is the scratch Downloads folder, where
    // the null-path row must land.
    setenv("XDG_DOWNLOAD_DIR", (folder / "Downloads").c_str(), 1);
    EngineTest::SetUp();
    // A fixed, repeatable byte pattern that the saved files are compared with byte for byte.
    for (size_t i = 0; i < 256 * 1024; ++i)
      body.push_back(static_cast<char>((i * 131 + i / 251) & 0xFF));
    server.page("/start", "<html><head><title>Start</title></head><body></body></html>");
    server.server().Get("/file.bin", [this](const httplib::Request&, httplib::Response& res) {
      // The attachment disposition makes the response a download even though it is sent as
      // text/html, and it supplies the suggested name "report 1.bin".
      res.set_header("Content-Disposition", "attachment; filename=\"report 1.bin\"");
      res.set_content_provider(
          body.size(), "text/html",
          [gate = gate, data = body](size_t offset, size_t length, httplib::DataSink& sink) {
            // Any chunk starting in the second half waits for the gate. Chunks of at most 16 KiB
            // mean the first 128 KiB arrives as eight chunks, with running reports, before the
            // transfer can stall.
            if (offset >= data.size() / 2) gate->wait();
            const size_t n = std::min<size_t>(length, 16 * 1024);
            return sink.write(data.data() + offset, n);
          });
    });
    server.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/file.bin");
    });
    server.server().Get("/archive.zip", [this](const httplib::Request&, httplib::Response& res) {
      // A type the engine does not render, so it downloads under the name from the URL; it is
      // served whole, without the gate.
      res.set_content(body.substr(0, 1000), "application/zip");
    });
  }
  void TearDown() override {
    // Opens the gate first, so any provider still waiting returns and the server can stop during
    // teardown.
    gate->set(true);
    EngineTest::TearDown();
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::error_code error;
    fs::remove_all(folder, error);
  }

  fs::path folder;
  std::string body;
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  zvtest::HttpServer server;
};

TEST_F(DownloadsTest, DownloadsCompleteOrCancelAndLeaveNoPartialFile) {
  struct Case {
    const char* name;
    const char* url_path;
    Answer answer;
    const char* file;       // under the test folder; null: continue with a null path
    const char* suggested;  // the name the response suggests
    const char* saved_as;   // where the bytes must end up; null: nowhere
    size_t size;
  } cases[] = {
      {"attachment completes", "/file.bin", Answer::kContinue, "out.bin", "report 1.bin", "out.bin",
       256 * 1024},
      {"redirect reports the url it started from", "/moved", Answer::kContinue, "moved.bin",
       "report 1.bin", "moved.bin", 256 * 1024},
      {"type that is not rendered, null path: suggested name in the downloads folder, numbered "
       "when taken",
       "/archive.zip", Answer::kContinue, nullptr, "archive.zip", "Downloads/archive (1).zip",
       1000},
      {"cancel while running", "/file.bin", Answer::kCancelWhileRunning, "cancelled.bin",
       "report 1.bin", nullptr, 256 * 1024},
      {"never continued", "/file.bin", Answer::kNever, "never.bin", "report 1.bin", nullptr,
       256 * 1024},
  };
  // Taken before the row that must not overwrite it.
  std::ofstream(folder / "Downloads" / "archive.zip") << "older file";

  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DownloadClient client;
    client.answer = test.answer;
    const std::string path = test.file ? (folder / test.file).string() : std::string();
    // Points into path, which stays valid for the whole iteration and so covers every callback
    // this client gets.
    client.path = test.file ? path.c_str() : nullptr;
    client.gate = gate;
    // Every row keeps its item, so the stale-item checks run for all five rows.
    client.keep_item = true;
    // Only the continue rows get an open gate; the cancelling and never-continued rows must not be
    // able to finish before they end.
    gate->set(test.answer == Answer::kContinue);
    cef_browser_t* browser = open(client, server.url("/start"));

    const std::string url = server.url(test.url_path);
    cefvemo_load_url(browser, url.c_str(), nullptr, 0, nullptr, 0);
    ASSERT_TRUE(zvtest::pump_until([&] { return client.ended(); }));
    zvtest::pump(20);  // nothing may follow the final report

    // The navigation ended as aborted and left the page where it was.
    EXPECT_EQ(client.last_error, -3);
    EXPECT_EQ(client.title, "Start");

    EXPECT_EQ(client.offers, 1);
    EXPECT_EQ(client.suggested, test.suggested);
    EXPECT_NE(client.offered.id, 0u);
    EXPECT_EQ(client.offered.status, 1);
    EXPECT_EQ(client.offered.url, url);
    EXPECT_EQ(client.offered.total, static_cast<int64_t>(test.size));

    // Kept beyond its call, the item reads as not valid and leaves the
    // record's other fields alone.
    ASSERT_NE(client.kept_item, nullptr);
    DownloadItem stale{};
    stale.id = 77;
    cefvemo_download_item(client.kept_item, &stale);
    EXPECT_EQ(stale.status, -1);
    EXPECT_EQ(stale.id, 77u);
    EXPECT_EQ(stale.file, nullptr);
    // Drops the extra reference taken in on_before_download.
    zvtest::release(client.kept_item);

    const Seen& last = client.updates.back();
    int running = 0;
    for (const Seen& u : client.updates) {
      EXPECT_EQ(u.id, client.offered.id);
      EXPECT_EQ(u.url, url);
      // Stops at the final report by address. Every earlier report must be a running one, so a
      // second final report would fail here.
      if (&u == &last) break;
      EXPECT_EQ(u.status, 1) << "one final report, and it comes last";
      EXPECT_LE(u.received, u.total);
      EXPECT_EQ(u.total, static_cast<int64_t>(test.size));
      // Percent is checked with integer division, e.g. 65536 of 262144 bytes gives 25.
      EXPECT_EQ(u.percent, u.received * 100 / u.total);
      EXPECT_GE(u.speed, 0);
      running++;
    }

    if (test.saved_as) {
      const fs::path saved = folder / test.saved_as;
      // At least one running report must come before completion.
      EXPECT_GT(running, 0);
      EXPECT_EQ(last.status, 2);
      EXPECT_EQ(last.file, saved.string());
      EXPECT_EQ(last.received, static_cast<int64_t>(test.size));
      EXPECT_EQ(last.total, static_cast<int64_t>(test.size));
      EXPECT_EQ(last.percent, 100);
      EXPECT_EQ(file_bytes(saved), body.substr(0, test.size));
      // No partial file may remain beside the saved one.
      EXPECT_FALSE(fs::exists(saved.string() + ".part"));
    } else {
      EXPECT_EQ(last.status, 3);
      EXPECT_LT(last.received, static_cast<int64_t>(test.size));
      // Neither the chosen file nor its partial file may remain once the download is cancelled.
      EXPECT_FALSE(fs::exists(path));
      EXPECT_FALSE(fs::exists(path + ".part"));
    }
    if (test.answer == Answer::kNever) {
      // A download that is never continued gets only its one final report.
      EXPECT_EQ(client.updates.size(), 1u);
    }

    EXPECT_TRUE(close_and_release(client, browser));
  }
  // The existing file was not overwritten; the null-path row took the numbered name instead.
  EXPECT_EQ(file_bytes(folder / "Downloads" / "archive.zip"), "older file");
}

// Closing the browser cancels a download that is still running.
TEST_F(DownloadsTest, ClosingTheBrowserCancelsItsDownload) {
  DownloadClient client;
  const std::string path = (folder / "closed.bin").string();
  client.path = path.c_str();
  client.gate = gate;
  // Closed, so the download keeps running until the browser closes.
  gate->set(false);
  cef_browser_t* browser = open(client, server.url("/start"));
  const std::string url = server.url("/file.bin");
  cefvemo_load_url(browser, url.c_str(), nullptr, 0, nullptr, 0);
  // Waits until bytes have arrived, so the download is still running when the browser closes.
  ASSERT_TRUE(zvtest::pump_until(
      [&] { return !client.updates.empty() && client.updates.back().received > 0; }));
  EXPECT_TRUE(close_and_release(client, browser));
  // Opening the gate after the close lets the held server thread finish the transfer.
  gate->set(true);
  zvtest::pump(50);
  EXPECT_FALSE(fs::exists(path));
  // Gone with the transfer's end, not at shutdown.
  EXPECT_TRUE(zvtest::pump_until([&] { return !fs::exists(path + ".part"); }));
}

// A record filled from items in each state: in progress wins over the
// later flags, an item that is not valid only sets the status.
TEST(DownloadItemRecord, StatusPrecedenceAndFreeMode) {
  struct Flags {
    int valid, in_progress, complete, canceled;
  };
  // Static because the function pointers below are captureless lambdas, which can only read state
  // they do not capture.
  static Flags flags;
  struct Case {
    Flags flags;
    int32_t status;
  } cases[] = {
      {{1, 1, 0, 1}, 1},  // canceled but still reported in progress
      {{1, 0, 1, 1}, 2},  {{1, 0, 0, 1}, 3},  {{1, 0, 0, 0}, 0},
      {{0, 1, 0, 0}, -1}, {{2, 1, 0, 0}, -1},  // only 1 is valid
  };
  TestObject<cef_download_item_t> item;
  item.cef.is_valid = [](cef_download_item_t*) { return flags.valid; };
  item.cef.is_in_progress = [](cef_download_item_t*) { return flags.in_progress; };
  item.cef.is_complete = [](cef_download_item_t*) { return flags.complete; };
  item.cef.is_canceled = [](cef_download_item_t*) { return flags.canceled; };
  // These values lie beyond the 32-bit signed range, which checks that the id is carried unsigned
  // and the byte counts in 64 bits.
  item.cef.get_id = [](cef_download_item_t*) -> uint32_t { return 4000000000u; };
  item.cef.get_received_bytes = [](cef_download_item_t*) -> int64_t { return 5000000000; };
  item.cef.get_total_bytes = [](cef_download_item_t*) -> int64_t { return 6000000000; };
  item.cef.get_current_speed = [](cef_download_item_t*) -> int64_t { return 7; };
  item.cef.get_percent_complete = [](cef_download_item_t*) { return 83; };
  // A null full path must come back as a null file string.
  item.cef.get_full_path = [](cef_download_item_t*) -> cef_string_userfree_t { return nullptr; };
  item.cef.get_original_url = [](cef_download_item_t*) {
    cef_string_userfree_t s = cef_string_userfree_utf16_alloc();
    cef_string_utf8_to_utf16("http://x/\xF0\x9F\x93\xA6", 13, s);
    return s;
  };

  for (const Case& test : cases) {
    flags = test.flags;
    DownloadItem record{};
    // Preset, so the rows for items that are not valid can check that the id is left alone.
    record.id = 1;
    cefvemo_download_item(&item.cef, &record);
    EXPECT_EQ(record.status, test.status);
    if (test.status == -1) {
      EXPECT_EQ(record.id, 1u);
      EXPECT_EQ(record.url, nullptr);
      continue;
    }
    EXPECT_EQ(record.id, 4000000000u);
    EXPECT_EQ(record.file, nullptr);
    EXPECT_EQ(host_text(record.url), "http://x/\xF0\x9F\x93\xA6");
    EXPECT_EQ(record.received, 5000000000);
    EXPECT_EQ(record.total, 6000000000);
    EXPECT_EQ(record.speed, 7);
    EXPECT_EQ(record.percent, 83);
    // Free mode releases the url string this iteration received.
    cefvemo_download_item(nullptr, &record);
  }
  // Free mode on null strings, and null records and callbacks, do nothing.
  DownloadItem empty{};
  cefvemo_download_item(nullptr, &empty);
  cefvemo_download_item(&item.cef, nullptr);
  cefvemo_download_callback(nullptr, "x", 1);
  cefvemo_download_callback(nullptr, nullptr, 0);
  // The item started with one reference, so any add or release by the exports would change this
  // count.
  EXPECT_EQ(item.refs, 1) << "no reference is added or released";
}

}  // namespace
