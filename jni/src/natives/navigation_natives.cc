// Natives of navigation and page content.
#include <algorithm>

#include "jni_scoped.h"
#include "natives/java_text.h"
#include "natives/native_values.h"
#include "org_tessal_vemo_internal_zorvan_lib_ZorvanLib.h"
#include "zorvan_vemo.h"

using natives::address;
using natives::pointer;

extern "C" {

// The two ints are widened with their sign. With post data, the length is
// kept within the array: the engine reads that many bytes from its elements.
JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1load_1url(
    JNIEnv* env, jclass, jlong browser, jstring url, jbyteArray post, jint post_length,
    jstring headers, jint header_count) {
  // Each borrow is checked before the next, so a failed URL returns before the post array or
  // headers are touched. The holders release in reverse order on every return.
  const jni::Utf8Chars url_chars(env, url);
  if (url_chars.failed()) return;
  const jni::ByteElements post_bytes(env, post);
  if (post_bytes.failed()) return;
  const jni::Utf8Chars header_chars(env, headers);
  if (header_chars.failed()) return;
  // With post, the length is clamped to 0 through the array's length: 10 with a 4-byte array sends
  // 4, and -3 sends 0.
  const int64_t length = post ? std::clamp<int64_t>(post_length, 0, post_bytes.length())
                              : static_cast<int64_t>(post_length);
  // The post bytes are released in mode 0 only after this call returns, so any change the engine
  // makes to them is copied back to the Java array.
  cefvemo_load_url(pointer<cef_browser_t>(browser), url_chars.get(), post_bytes.get(),
                   static_cast<uint64_t>(length), header_chars.get(),
                   static_cast<uint64_t>(static_cast<int64_t>(header_count)));
}

JNIEXPORT void JNICALL
Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1stop(JNIEnv*, jclass, jlong browser) {
  // Stop, reload, back and forward each pass on only the browser address.
  cefvemo_stop(pointer<cef_browser_t>(browser));
}

JNIEXPORT void JNICALL
Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1reload(JNIEnv*, jclass, jlong browser) {
  cefvemo_reload(pointer<cef_browser_t>(browser));
}

JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1go_1back(
    JNIEnv*, jclass, jlong browser) {
  cefvemo_go_back(pointer<cef_browser_t>(browser));
}

JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1go_1forward(
    JNIEnv*, jclass, jlong browser) {
  cefvemo_go_forward(pointer<cef_browser_t>(browser));
}

JNIEXPORT jlong JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1get_1url(
    JNIEnv*, jclass, jlong browser) {
  // Returns the engine's URL pointer as an address, 0 when the engine returns null.
  return address(cefvemo_get_url(pointer<cef_browser_t>(browser)));
}

JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1get_1text(
    JNIEnv*, jclass, jlong browser, jlong visitor) {
  // The visitor's address is passed on unchanged with the browser's.
  cefvemo_get_text(pointer<cef_browser_t>(browser), pointer<cef_string_visitor_t>(visitor));
}

JNIEXPORT jstring JNICALL
Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1request_1to_1java(JNIEnv* env, jclass,
                                                                              jlong request) {
  // The request's text comes back as a Java string, with the engine's user-free string freed; null
  // when the engine returns none.
  return natives::take_user_free(env, cefvemo_request_to_java(pointer<cef_request_t>(request)));
}

}  // extern "C"
