// A running engine for one test, with a toolkit window and helpers to open
// browsers on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/test_app.h"
#include "support/test_client.h"
#include "zorvan_vemo.h"

namespace zvtest {

class EngineTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a browser on `url` in the parent window and waits for its first
  // load to end (when the URL is not empty).
  cef_browser_t* open(TestClient& client, const std::string& url, int width = 640,
                      int height = 480);
  // Closes the browser, waits for on_before_close and drops the host's
  // reference; true when the browser was then destroyed.
  bool close_and_release(TestClient& client, cef_browser_t* browser);
  // Text of a user-free string from the library, which is freed.
  static std::string take(cef_string_userfree_utf8_t string);

  TestApp app;
  ParentWindow parent;
  // What SetUp starts the engine with; a test may change them before.
  std::string engine_directory = engine_dir();
  int debug_port = 0;
};

// An engine directory of a test's own, removed with the object: its
// subprocess program is whatever the test puts at `program`.
struct ScratchEngineDir {
  ScratchEngineDir();
  ~ScratchEngineDir();
  ScratchEngineDir(const ScratchEngineDir&) = delete;
  ScratchEngineDir& operator=(const ScratchEngineDir&) = delete;

  // Makes `program` the build's own subprocess program.
  void use_built_program() const;
  // Makes `program` a shell script with this body and mode.
  void use_script(const std::string& body, unsigned mode) const;
  // The text of the engine's log so far.
  std::string log() const;

  std::string path;
  std::string program;
};

}  // namespace zvtest
