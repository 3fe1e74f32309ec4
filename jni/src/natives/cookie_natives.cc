// Natives of cookies.
#include "jni_scoped.h"
#include "natives/java_text.h"
#include "natives/native_values.h"
#include "org_tessal_vemo_internal_zorvan_lib_ZorvanLib.h"
#include "zorvan_vemo.h"

using natives::low_byte;
using natives::pointer;

extern "C" {

// All five strings must be borrowed before the engine is called. The first that fails returns
// false with its exception pending, and a null string passes as null.
JNIEXPORT jboolean JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1set_1cookie(
    JNIEnv* env, jclass, jstring url, jstring name, jstring value, jstring domain, jstring path,
    jint secure, jint httponly, jdouble expires) {
  const jni::Utf8Texts<5> texts(env, {url, name, value, domain, path});
  if (!texts.ok()) return JNI_FALSE;
  // Only the low byte of the engine's int becomes the result, so 256 would read as false.
  return low_byte(cefvemo_set_cookie(texts[0], texts[1], texts[2], texts[3], texts[4], secure,
                                     httponly, expires));
}

JNIEXPORT jboolean JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1get_1cookie(
    JNIEnv* env, jclass, jstring url, jlong visitor) {
  const jni::Utf8Texts<1> texts(env, {url});
  if (!texts.ok()) return JNI_FALSE;
  // visitor is the address of a cookie visitor table, handed on as a pointer.
  return low_byte(cefvemo_get_cookie(texts[0], pointer<cef_cookie_visitor_t>(visitor)));
}

JNIEXPORT void JNICALL
Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1delete_1cookies(JNIEnv*, jclass) {
  cefvemo_delete_cookies();
}

JNIEXPORT jstring JNICALL
Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1cookie_1to_1java(JNIEnv* env, jclass,
                                                                             jlong string) {
  // take_user_free converts the engine's user-free string and frees it; a null string comes back
  // as null.
  return natives::take_user_free(env, cefvemo_cookie_to_java(pointer<cef_string_t>(string)));
}

JNIEXPORT jstring JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1cookie_1value(
    JNIEnv* env, jclass, jlong cookie) {
  // Same conversion and freeing as cookie_to_java, applied to the cookie's value.
  return natives::take_user_free(env, cefvemo_cookie_value(pointer<cef_cookie_t>(cookie)));
}

}  // extern "C"
