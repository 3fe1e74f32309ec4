/*
 * Starts the engine for each test and opens browsers on it, pumping the message loop until the
 * expected callbacks have arrived. Browsers are closed and released in an order that lets a test
 * confirm the browser was destroyed. ScratchEngineDir makes a throwaway engine directory under the
 * temp folder. Its subprocess program is either a link to the built one or a shell script, and the
 * whole directory is deleted with the object.
 */
#include "support/engine_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cefwork/test_hooks_browser.h"

namespace zvtest {

void EngineTest::SetUp() {
  cefvemo_init(&app.cef, engine_directory.c_str(), ZV_SUBP_VERSION, debug_port);
  pump(1);
}

void EngineTest::TearDown() { cefvemo_shutdown(); }

cef_browser_t* EngineTest::open(TestClient& client, const std::string& url, int width, int height) {
  cef_browser_t* browser =
      cefvemo_create_browser(&parent, url.c_str(), &client.cef, width, height, 1, 0xFFFFFFFF);
  // An empty URL loads nothing, so there is nothing to wait for. Otherwise, either a load end or a
  // load error counts as the first load finishing.
  if (browser && !url.empty()) {
    EXPECT_TRUE(pump_until([&] { return client.load_ends + client.load_errors > 0; }))
        << "first load of " << url;
  }
  return browser;
}

bool EngineTest::close_and_release(TestClient& client, cef_browser_t* browser) {
  const int id = cefvemo_get_id(browser);
  // The wait for on_before_close comes before the host's reference is dropped, so the destroyed
  // check sees the state after that last release.
  cefvemo_close_browser(browser, 0);
  EXPECT_TRUE(pump_until([&] { return client.closed; }));
  cefvemo_ref(browser, 0);
  return cefwork_test_browser_destroyed(id) == 1;
}

std::string EngineTest::take(cef_string_userfree_utf8_t string) {
  EXPECT_NE(string, nullptr) << "text-returning exports never return null";
  if (!string) return {};
  // The text is copied by length, not up to a zero byte. The string is freed even when its str is
  // null.
  std::string text = string->str ? std::string(string->str, string->length) : std::string();
  cefvemo_cef_string_free(string);
  return text;
}

ScratchEngineDir::ScratchEngineDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zv-engine-XXXXXX").string();
  // mkdtemp fills in XXXXXX in place. If it fails, path stays empty and the destructor removes
  // nothing.
  if (mkdtemp(pattern.data())) path = pattern;
  program = path + "/zorvan_subp-" ZV_SUBP_VERSION ".exe";
}

ScratchEngineDir::~ScratchEngineDir() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void ScratchEngineDir::use_built_program() const {
  std::error_code ignored;
  // Whatever sits at program is removed first, because create_symlink fails on an existing path.
  std::filesystem::remove(program, ignored);
  std::filesystem::create_symlink(engine_dir() + "/zorvan_subp-" ZV_SUBP_VERSION ".exe", program);
}

void ScratchEngineDir::use_script(const std::string& body, unsigned mode) const {
  std::error_code ignored;
  std::filesystem::remove(program, ignored);
  std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
  // The caller picks the mode, so a test can leave the script non-executable.
  chmod(program.c_str(), mode);
}

std::string ScratchEngineDir::log() const {
  std::ostringstream text;
  text << std::ifstream(path + "/lib.log").rdbuf();
  return text.str();
}

}  // namespace zvtest
